# Sourced by the scripts that drive the real program: start_x_server starts an X server of their own
# (Xvfb) on the first free display number, exports DISPLAY for it, keeps Qt off its offscreen
# platform, and leaves the server's process in xvfb_pid for the caller to end.
start_x_server() {
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  local number
  read -r -t 20 number <&3 || { echo "FAIL: the X server did not start"; exit 1; }
  export DISPLAY=":$number"
  unset QT_QPA_PLATFORM
}

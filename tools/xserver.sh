# Sourced by the scripts that drive the real program: stand_in_viewer puts a desktop viewer of their
# own first in line; start_x_server starts an X server of their own
# (Xvfb) on the first free display number, exports DISPLAY for it, keeps Qt off its offscreen
# platform, and leaves the server's process in xvfb_pid for the caller to end; wait_for_window finds
# a program's window on it.
start_x_server() {
  # exec: the server itself is the process in xvfb_pid, also where a trap keeps the shell around it.
  # -noreset: a program that ends between two others must not take the server through a reset, which
  # refuses connections while it lasts.
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
  xvfb_pid=$!
  local number
  read -r -t 20 number <&3 || { echo "FAIL: the X server did not start"; exit 1; }
  export DISPLAY=":$number"
  unset QT_QPA_PLATFORM
}

# wait_for_window NAME TRIES PAUSE [PID]: waits for a visible window titled exactly NAME and reads its
# geometry into X, Y, WIDTH and HEIGHT, leaving its id in window. A window that goes away between
# being found and being measured is looked for again. Fails, with window empty, when none came in
# TRIES looks PAUSE seconds apart, or once process PID has ended.
wait_for_window() {
  local name=$1 tries=$2 pause=$3 pid=${4:-} geometry
  window=""
  for _ in $(seq 1 "$tries"); do
    window=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1 || true)
    # xwininfo's absolute position is the client area's; under a window manager xdotool's is off by
    # the frame.
    if [ -n "$window" ] && geometry=$(xwininfo -id "$window" 2>/dev/null); then
      X=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$geometry")
      Y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$geometry")
      WIDTH=$(awk '/^  Width:/ { print $2 }' <<<"$geometry")
      HEIGHT=$(awk '/^  Height:/ { print $2 }' <<<"$geometry")
      [ -n "$X" ] && [ -n "$Y" ] && [ -n "$WIDTH" ] && [ -n "$HEIGHT" ] && return 0
    fi
    window=""
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      return 1
    fi
    sleep "$pause"
  done
  return 1
}

# stand_in_viewer FOLDER LOG: an xdg-open in FOLDER (for the front of PATH) that notes in LOG each
# document it is asked to open, instead of opening it.
stand_in_viewer() {
  mkdir -p "$1"
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$2" >"$1/xdg-open"
  chmod +x "$1/xdg-open"
}

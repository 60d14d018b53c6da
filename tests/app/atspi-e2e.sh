#!/usr/bin/env bash
# The real program as a screen reader meets it: on an X server of its own, with a private session bus
# and the accessibility bus, announced as a screen reader announces itself (ScreenReaderEnabled on
# org.a11y.Status) rather than by forcing Qt's accessibility on. atspi_walk.py then reads the tree.
# Usage: atspi-e2e.sh PATH_TO_VORLAN OUTPUT_FOLDER
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
vorlan=$1
out=$2/atspi
mkdir -p "$out/bin"
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool dbus-daemon gdbus /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh installs it)"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi (tools/setup.sh installs it)"; exit 1; }
fail() { echo "FAIL: $*"; exit 1; }

source "$here/../../tools/xserver.sh"
start_x_server
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
bus_pid=""
launcher_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# A session bus of our own.
eval "$(dbus-launch --sh-syntax)"
bus_pid=$DBUS_SESSION_BUS_PID
# The accessibility bus, and a screen reader's announcement.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/bus-launcher.log" 2>&1 &
launcher_pid=$!
for _ in $(seq 1 50); do
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' >/dev/null

viewer_log=$out/viewer.log
rm -f "$viewer_log"
stand_in_viewer "$out/bin" "$viewer_log"
unset QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
PATH="$out/bin:$PATH" XDG_DATA_DIRS="$out/no-data" "$vorlan" >"$out/vorlan.log" 2>&1 &
app_pid=$!
wait_for_window Vorlan 100 0.1 "$app_pid" || fail "no window called Vorlan appeared: $(cat "$out/vorlan.log")"
sleep 1

page="$(cd "$(dirname "$vorlan")" && pwd)/vorlan.htm"
/usr/bin/python3 "$here/atspi_walk.py" "$viewer_log" "$page"

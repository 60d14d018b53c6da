#!/usr/bin/env bash
# The real program under a real window manager (openbox, on an X server of its own), used the way the
# help page tells a user to: right-click an empty part of the window and choose About..., see the
# About text come in, close it; then the help button and F1 each ask the desktop's viewer for the
# help page; then the window manager's close ends the program normally.
# Usage: openbox-e2e.sh PATH_TO_VORLAN OUTPUT_FOLDER
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
vorlan=$1
out=$2/openbox
mkdir -p "$out/bin"

for tool in Xvfb openbox xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh installs it)"; exit 1; }
done
fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "$0")/../../tools/xserver.sh"
start_x_server
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
app_pid=""
wm_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$out/openbox.log")"

viewer_log=$out/viewer.log
rm -f "$viewer_log"
stand_in_viewer "$out/bin" "$viewer_log"
PATH="$out/bin:$PATH" XDG_DATA_DIRS="$out/no-data" "$vorlan" >"$out/vorlan.log" 2>&1 &
app_pid=$!
wait_for_window Vorlan 100 0.1 "$app_pid" || fail "no window called Vorlan appeared: $(cat "$out/vorlan.log")"
wid=$window
wx=$X
wy=$Y
sleep 1

# About..., from the menu of a right-click on the window's background (below the logs).
xdotool mousemove --sync $((wx + 420)) $((wy + 330)) click 3
sleep 0.5
import -window root "$out/menu.png"
xdotool key Up Return
wait_for_window About 50 0.1 || fail "choosing About... from the right-click menu showed no About window"
ax=$X
ay=$Y
sleep 2
import -window root "$out/about-2s.png"
# The red title line "Vorlan" has come into view within 2 s.
red=$(convert "$out/about-2s.png" -crop "305x273+$ax+$ay" +repage -fx '(r>0.6 && g<0.3 && b<0.3) ? 1 : 0' \
  -format '%[fx:mean]' info:)
awk -v v="$red" 'BEGIN { exit !(v > 0.002) }' || fail "the About window shows no red title text after 2 s ($red)"
sleep 2.5
xdotool mousemove --sync $((ax + 152)) $((ay + 211)) click 1 # its Close button
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1 || break
  sleep 0.1
done
if xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1; then fail "Close did not close the About window"; fi

# The help button, then F1; each asks the viewer for the page beside the program.
page="$(cd "$(dirname "$vorlan")" && pwd)/vorlan.htm"
xdotool mousemove --sync $((wx + 707)) $((wy + 228)) click 1
for _ in $(seq 1 50); do [ -s "$viewer_log" ] && break; sleep 0.1; done
grep -qx "file://$page" "$viewer_log" 2>/dev/null || fail "the help button asked for '$(cat "$viewer_log" 2>/dev/null)'"
rm -f "$viewer_log"
xdotool windowactivate --sync "$wid" key F1
for _ in $(seq 1 50); do [ -s "$viewer_log" ] && break; sleep 0.1; done
grep -qx "file://$page" "$viewer_log" 2>/dev/null || fail "F1 asked for '$(cat "$viewer_log" 2>/dev/null)'"

# The window manager's close ends the program normally.
xdotool windowactivate --sync "$wid" key alt+F4 # openbox's own binding for Close
for _ in $(seq 1 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "closing the window did not end the program"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
echo "openbox e2e: About from the right-click menu, help button and F1, closed cleanly"

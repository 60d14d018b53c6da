#!/usr/bin/env bash
# Starts the real program on an X server of its own and uses it as a person would: types the
# parameters, sets the speed to Fast, clicks Run, waits, and reads the result off the screen; opens
# the About window from the window menu and closes it; runs a second instance beside the first.
# Usage: e2e.sh PATH_TO_VORLAN OUTPUT_FOLDER PATH_TO_CLIPBOARD_TEXT
set -Eeuo pipefail
# A step that fails without a message of its own still says where the drive stopped.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
vorlan=$1
out=$2
clipboard_text=$3
mkdir -p "$out"

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh installs it)"; exit 1; }
done

fail() { echo "FAIL: $*"; exit 1; }

# An X server of our own, on the first free display number it finds.
source "$(dirname "$0")/../../tools/xserver.sh"
start_x_server
# A runtime folder of our own, to see the named mutex come and go.
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
app_pid=""
second_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$second_pid" ] && kill "$second_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# The desktop's default viewer is a stand-in that notes what it was asked to open; the shared data
# folders hold no help folder, so the program looks beside itself, where the build put the file.
mkdir -p "$out/e2e-bin" "$out/e2e-data"
viewer_log="$out/e2e-viewer.log"
rm -f "$viewer_log"
stand_in_viewer "$out/e2e-bin" "$viewer_log"

PATH="$out/e2e-bin:$PATH" XDG_DATA_DIRS="$out/e2e-data" "$vorlan" >"$out/e2e-vorlan.log" 2>&1 &
app_pid=$!

if ! wait_for_window Vorlan 100 0.1 "$app_pid"; then
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up: $(cat "$out/e2e-vorlan.log")"
  fail "no window called Vorlan appeared"
fi
wid=$window
[ "$WIDTH" = 752 ] && [ "$HEIGHT" = 341 ] || fail "client area is ${WIDTH}x$HEIGHT, not 752x341"
wx=$X
wy=$Y
sleep 0.5

# Window-relative helpers.
click() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1; sleep 0.2; }
retype() { # click into a box, select its text, type the new one
  click "$1" "$2"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$3"
  sleep 0.1
}
shot() { import -window root "$out/$1"; }
# The share of dark pixels in a window-relative rectangle of a screenshot (0 .. 1).
dark() {
  convert "$out/$1" -crop "$4x$5+$((wx + $2))+$((wy + $3))" +repage -colorspace Gray -threshold 50% -negate \
    -format '%[fx:mean]' info:
}
more_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# A slow machine (or the sanitizers) may show the window before its first picture: wait for it.
for _ in $(seq 1 40); do
  shot e2e-start.png
  start_log=$(dark e2e-start.png 24 212 360 110)
  more_than 0.5 "$start_log" && break
  sleep 0.5
done
more_than 0.002 "$start_log" || fail "the generations log is not empty at start-up ($start_log)"

retype 722 173 10    # % Mutations
retype 537 173 400   # Max Generations
retype 376 173 200   # Offspring
click 600 227        # the speed slider, then its far end: Fast
xdotool key End
sleep 0.2
click 476 265        # Run
sleep 3              # the run blocks the window until it ends, then it repaints

# The run writes the generation limit and the offspring back as it read them, so the boxes now say
# what it used: a select-all that failed would have left other numbers there.
box_text() { # copy a box's whole text and read it off the clipboard
  click "$1" "$2"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.2
  "$clipboard_text"
}
for box in "722 173 10 % Mutations" "537 173 400 Max Generations" "376 173 200 Offspring"; do
  read -r bx by want name <<<"$box"
  got=$(box_text "$bx" "$by")
  [ "$got" = "$want" ] || fail "the run used $name '$got', not the typed $want"
done

shot e2e-finished.png
log=$(dark e2e-finished.png 24 212 360 110)
more_than "$log" 0.01 || fail "the generations log shows no text after the run ($log)"
label=$(dark e2e-finished.png 182 166 27 15)
more_than "$label" 0.02 || fail "the Generations label shows no number ($label)"

# The window still answers: the Offspring tab shows an empty log after a run at Fast.
click 142 198
shot e2e-offspring-tab.png
offspring=$(dark e2e-offspring-tab.png 24 212 360 110)
more_than 0.002 "$offspring" || fail "the Offspring tab did not come to the front ($offspring)"

# The help button lights up in yellow under the mouse and opens the help file in the viewer.
colour() { # "r g b" of a window-relative pixel of a screenshot
  convert "$out/$1" -crop "1x1+$((wx + $2))+$((wy + $3))" +repage -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
shot e2e-help-unlit.png
read -r r g b <<<"$(colour e2e-help-unlit.png 691 213)"
[ "$r$g$b" = 241241241 ] || fail "the help button is not see-through at rest ($r $g $b)"
xdotool mousemove --sync $((wx + 707)) $((wy + 228))
sleep 0.6
shot e2e-help-lit.png
read -r r g b <<<"$(colour e2e-help-lit.png 691 213)"
[ "$r" -gt 230 ] && [ "$g" -gt 190 ] && [ "$b" -lt 120 ] || fail "the help button did not light up yellow ($r $g $b)"
click 707 228
for _ in $(seq 1 50); do
  [ -s "$viewer_log" ] && break
  sleep 0.1
done
[ -s "$viewer_log" ] || fail "the help button asked no viewer to open anything"
help_file="$(cd "$(dirname "$vorlan")" && pwd)/vorlan.htm"
grep -qx "file://$help_file" "$viewer_log" || fail "the viewer was asked for $(cat "$viewer_log"), not $help_file"

# The About window, from the window menu (Alt+Space): its last entry is "About...".
[ -e "$runtime/VorlanMutex" ] || fail "no named mutex VorlanMutex in the runtime folder"
xdotool key --clearmodifiers alt+space
sleep 0.5
xdotool key Up Return
wait_for_window About 50 0.1 || fail "choosing About... showed no About window"
[ "$WIDTH" = 305 ] && [ "$HEIGHT" = 273 ] || fail "the About window is ${WIDTH}x$HEIGHT, not 305x273"
ax=$X
ay=$Y
sleep 4.5            # the text block slides in for 4 s
shot e2e-about.png
yellow=$(convert "$out/e2e-about.png" -crop "305x273+$ax+$ay" +repage -fuzz 30% -fill white -opaque yellow \
  -fill black +opaque white -format '%[fx:mean]' info:)
more_than "$yellow" 0.01 || fail "the About window shows no stars ($yellow)"
xdotool mousemove --sync $((ax + 152)) $((ay + 211)) click 1   # its Close button
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1 || break
  sleep 0.1
done
if xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1; then fail "Close did not close the About window"; fi
kill -0 "$app_pid" 2>/dev/null || fail "closing the About window ended the program"

# A second instance starts and runs beside the first; closing it leaves the first running.
"$vorlan" >"$out/e2e-second.log" 2>&1 &
second_pid=$!
count=0
for _ in $(seq 1 100); do
  count=$(xdotool search --onlyvisible --name '^Vorlan$' 2>/dev/null | wc -l)
  [ "$count" -ge 2 ] && break
  kill -0 "$second_pid" 2>/dev/null || fail "the second instance ended at start-up: $(cat "$out/e2e-second.log")"
  sleep 0.1
done
[ "$count" -ge 2 ] || fail "the second instance showed no window"
sleep 1
kill -0 "$second_pid" 2>/dev/null || fail "the second instance did not keep running"
second=$(xdotool search --onlyvisible --name '^Vorlan$' | grep -vx "$wid" | head -n 1)
xdotool windowfocus --sync "$second"
xdotool key --clearmodifiers alt+space
sleep 0.5
xdotool key Down Down Return   # Minimize, Close
for _ in $(seq 1 50); do
  kill -0 "$second_pid" 2>/dev/null || break
  sleep 0.1
done
wait "$second_pid" || fail "the second instance ended with status $?"
second_pid=""
kill -0 "$app_pid" 2>/dev/null || fail "the first instance ended with the second"
[ -e "$runtime/VorlanMutex" ] || fail "the first instance no longer holds the named mutex"
xdotool windowfocus --sync "$wid"

click 695 283        # Exit
for _ in $(seq 1 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then fail "Exit did not end the program"; fi
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
[ -e "$runtime/VorlanMutex" ] && fail "the named mutex outlived the program"
echo "e2e: 3 passed, 0 failed"

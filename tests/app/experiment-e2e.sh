#!/usr/bin/env bash
# The Experiment window used as a teacher would: right-click the main window, choose
# "Experiment...", give a seed and a number of runs, Start; the main window answers meanwhile; the
# picture and the summary appear; "Save data..." and "Save picture..." write through the file dialog,
# and the data file is vorlan-sim's for that seed, byte for byte; Esc closes the window.
# Usage: experiment-e2e.sh PATH_TO_VORLAN OUTPUT_FOLDER PATH_TO_VORLAN_SIM
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
vorlan=$1
out=$2/experiment-e2e
sim=$3
rm -rf "$out"
mkdir -p "$out/home"

for tool in Xvfb xdotool import convert identify; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh installs it)"; exit 1; }
done
fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "$0")/../../tools/xserver.sh"
start_x_server
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# A home of its own, where the file dialog starts.
HOME="$out/home" "$vorlan" >"$out/vorlan.log" 2>&1 &
app_pid=$!
wait_for_window Vorlan 100 0.1 "$app_pid" || fail "no window called Vorlan appeared: $(cat "$out/vorlan.log")"
main=$window
mx=$X
my=$Y
sleep 0.5

shot() { import -window root "$out/$1"; }
more_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# The share of pixels of a rectangle (screen coordinates) that are not near white.
ink() {
  convert "$out/$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 90% -negate -format '%[fx:mean]' info:
}

# The window menu from a right-click on the grey background; "Experiment..." is just above the
# last entry, "About...".
xdotool mousemove --sync $((mx + 5)) $((my + 5)) click 3
sleep 0.5
xdotool key Up Up Return
wait_for_window Experiment 50 0.1 "$app_pid" || fail "choosing Experiment... showed no Experiment window"
experiment=$window
[ "$WIDTH" = 720 ] && [ "$HEIGHT" = 734 ] || fail "the Experiment window is ${WIDTH}x$HEIGHT, not 720x734"
ex=$X
ey=$Y
click() { xdotool mousemove --sync $((ex + $1)) $((ey + $2)) click 1; sleep 0.2; }
retype() {
  click "$1" "$2"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$3"
  sleep 0.1
}
retype 152 55 40000  # Runs: some seconds of work on two cores
retype 296 55 1      # Seed
shot before.png
click 60 158         # Start

# The main window answers while the workers breed: what is typed into its % Mutations box shows.
pixel() { # "r g b" of a screen pixel of a screenshot
  convert "$out/$1" -crop "1x1+$2+$3" +repage -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
box() { # a signature of the main window's % Mutations box in a screenshot
  convert "$out/$1" -crop "28x22+$((mx + 708))+$((my + 162))" +repage -format '%#' info:
}
xdotool windowraise "$main"
sleep 0.3
shot main-before.png
xdotool mousemove --sync $((mx + 722)) $((my + 173)) click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 17
sleep 0.3
shot main-meanwhile.png
xdotool windowraise "$experiment"
sleep 0.3
shot meanwhile.png
# The end of the progress bar is not yet green: the experiment was still running.
read -r r g b <<<"$(pixel meanwhile.png $((ex + 476)) $((ey + 194)))"
[ "$g" -gt $((r + 40)) ] && fail "the experiment had ended before the main window was tried ($r $g $b)"
[ "$(box main-before.png)" != "$(box main-meanwhile.png)" ] ||
  fail "what was typed into the main window during the experiment did not show"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the experiment"
xdotool windowraise "$experiment"
sleep 0.3

# The picture and the summary fill in.
for _ in $(seq 1 100); do
  shot done.png
  picture=$(ink done.png $((ex + 12)) $((ey + 214)) 696 392)
  summary=$(ink done.png $((ex + 14)) $((ey + 616)) 680 20)
  more_than "$picture" 0.02 && more_than "$summary" 0.01 && break
  sleep 0.3
done
more_than "$picture" 0.02 || fail "the Experiment window shows no picture ($picture)"
more_than "$summary" 0.01 || fail "the Experiment window shows no summary ($summary)"
for _ in $(seq 1 200); do # the end of the progress bar turns green when every run has finished
  shot progress.png
  read -r r g b <<<"$(pixel progress.png $((ex + 476)) $((ey + 194)))"
  [ "$g" -gt $((r + 40)) ] && break
  sleep 0.3
done
[ "$g" -gt $((r + 40)) ] || fail "the experiment did not finish ($r $g $b)"
sleep 0.5

save() { # BUTTON_X TITLE PATH: a save button, its file dialog, a typed path, Enter
  click "$1" 158
  wait_for_window "$2" 50 0.1 "$app_pid" || fail "'$2' opened no file dialog"
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$3"
  xdotool key Return
  # The file is written once the dialog has closed.
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1 || break
    sleep 0.1
  done
  sleep 0.5
  [ -s "$3" ] || fail "'$2' wrote nothing to $3"
}
save 422 "Save data" "$out/data.csv"
"$sim" --runs 40000 --seed 1 --csv "$out/tool.csv" >/dev/null
cmp "$out/data.csv" "$out/tool.csv" || fail "the saved data is not vorlan-sim's for seed 1"
save 546 "Save picture" "$out/picture.png"
[ "$(identify -format '%m %w %h' "$out/picture.png")" = "PNG 1600 900" ] || fail "the saved picture is not a 1600x900 PNG"

# Esc closes the Experiment window and leaves the program running.
xdotool windowfocus --sync "$experiment" 2>/dev/null || true
xdotool key --clearmodifiers Escape
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^Experiment$' >/dev/null 2>&1 || break
  sleep 0.1
done
if xdotool search --onlyvisible --name '^Experiment$' >/dev/null 2>&1; then fail "Esc did not close the Experiment window"; fi
kill -0 "$app_pid" 2>/dev/null || fail "closing the Experiment window ended the program"

xdotool windowfocus --sync "$main" 2>/dev/null || true
kill -TERM "$app_pid"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
echo "experiment e2e: passed"

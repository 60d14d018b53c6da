#!/usr/bin/env bash
# Runs the real program under valgrind's memcheck, on an X server of its own, and drives it as a
# user would: a run to completion at Fast, steps on both tabs, Reset, the About window opened from
# the window menu and closed, the help button, Exit. Fails on any memcheck error and on any block
# definitely lost; the full report is left in build/memcheck/memcheck.log.
#   bash tools/memcheck.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
if ! command -v valgrind >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends valgrind
fi
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target vorlan

out=build/memcheck
rm -rf "$out"
mkdir -p "$out/bin" "$out/data"
fail() { echo "FAIL: $*"; exit 1; }

source tools/xserver.sh
start_x_server
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# The desktop's viewer is a stand-in that notes what it was asked to open.
stand_in_viewer "$out/bin" "$PWD/$out/viewer.log"

PATH="$PWD/$out/bin:$PATH" XDG_DATA_DIRS="$PWD/$out/data" \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --error-exitcode=42 --num-callers=40 --child-silent-after-fork=yes --suppressions=tools/memcheck.supp \
  --log-file="$out/memcheck.log" build/app/vorlan >"$out/vorlan.log" 2>&1 &
app_pid=$!

if ! wait_for_window Vorlan 600 0.2 "$app_pid"; then
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up"
  fail "no window called Vorlan appeared"
fi
wx=$X
wy=$Y
sleep 3

# Everything is slow under memcheck: each step waits generously.
click() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1; sleep "${3:-3}"; }
retype() {
  click "$1" "$2" 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 60 "$3"
  sleep 1
}
retype 537 173 60    # Max Generations
retype 376 173 50    # Offspring
click 600 227 1      # the speed slider, then Fast
xdotool key End
sleep 1
click 476 265 20     # Run, to completion
click 476 309 5      # Step on the Generations tab
click 142 198 3      # the Offspring tab
click 476 309 5      # Step there
click 62 198 3       # back to the Generations tab
click 590 309 5      # Reset
if [ -n "${VORLAN_MEMCHECK_ABOUT-1}" ]; then
  xdotool key --clearmodifiers alt+space
  sleep 3
  xdotool key Up Return
  wait_for_window About 150 0.2 || fail "choosing About... showed no About window"
  sleep 8
  xdotool mousemove --sync $((X + 152)) $((Y + 211)) click 1   # its Close button
  sleep 5
fi
click 707 228 5      # the help button
[ -s "$out/viewer.log" ] || fail "the help button asked no viewer to open anything"
click 695 283 1      # Exit

status=0
for _ in $(seq 1 600); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$app_pid" 2>/dev/null && fail "Exit did not end the program"
wait "$app_pid" || status=$?
app_pid=""
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost' "$out/memcheck.log" || true
[ "$status" -eq 0 ] || fail "memcheck found errors or definite leaks (status $status); see $out/memcheck.log"
echo "memcheck: no errors, nothing definitely lost"

#!/usr/bin/env bash
# Ctrl+C and the session's SIGTERM against the real program: an idle window closes cleanly; a run at
# Fast that cannot finish (100 % mutations, a limit of two thousand million generations) holds the
# event loop, and still the program is gone within 2 s of a second Ctrl+C, and soon after a single one.
# Usage: signal-e2e.sh PATH_TO_VORLAN OUTPUT_FOLDER
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
vorlan=$1
out=$2/signals
mkdir -p "$out"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh installs it)"; exit 1; }
done
fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "$0")/../../tools/xserver.sh"
start_x_server
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

start() { # starts the program and waits for its window; wx, wy: the client area's corner
  XDG_DATA_DIRS="$out/no-data" "$vorlan" >"$out/vorlan-$1.log" 2>&1 &
  app_pid=$!
  wait_for_window Vorlan 100 0.1 "$app_pid" || fail "no window called Vorlan appeared: $(cat "$out/vorlan-$1.log")"
  wx=$X
  wy=$Y
  sleep 0.5
}
click() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1; sleep 0.2; }
retype() { click "$1" "$2"; xdotool key --clearmodifiers ctrl+a; xdotool type --delay 30 "$3"; sleep 0.1; }
# ends_within TENTHS: waits for the program to end and leaves its exit status in status.
ends_within() {
  for _ in $(seq 1 "$1"); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && return 1
  status=0
  wait "$app_pid" || status=$?
  app_pid=""
}
breed_forever() { # a run at Fast that cannot reach the target before the end of the test
  retype 722 173 100         # % Mutations: every child a fresh random phrase
  retype 537 173 2000000000  # Max Generations
  click 600 227              # the speed slider, then its far end: Fast
  xdotool key End
  sleep 0.2
  click 476 265              # Run
  sleep 1
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the run: $(cat "$out/vorlan-$1.log")"
}

# Idle: one Ctrl+C closes the window as its close box does.
start idle
kill -INT "$app_pid"
ends_within 30 || fail "an idle window did not close on Ctrl+C"
[ "$status" = 0 ] || fail "an idle window ended with status $status on Ctrl+C"

# Held by a run at Fast: a second Ctrl+C ends it at once, as Ctrl+C ends any program.
start twice
breed_forever twice
kill -INT "$app_pid"
sleep 0.2
kill -INT "$app_pid"
ends_within 20 || fail "a run at Fast was still breeding 2 s after a second Ctrl+C"
[ "$status" = $((128 + 2)) ] || fail "after a second Ctrl+C the status was $status, not that of SIGINT"

# Held, and asked once: the request that the event loop cannot take up ends it after the grace.
start once
breed_forever once
kill -TERM "$app_pid"
ends_within 30 || fail "a run at Fast was still breeding 3 s after SIGTERM"
[ "$status" = $((128 + 15)) ] || fail "after SIGTERM the status was $status, not that of SIGTERM"

echo "signal e2e: idle window closed on Ctrl+C; a held run ended on a second Ctrl+C and on one SIGTERM"

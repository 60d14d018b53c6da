#!/usr/bin/env bash
# The real program on Wayland: a headless Weston of its own, Qt's Wayland platform. The program must
# start, its window must show the green target row in the compositor's own screenshot, and it must
# end normally when the session asks it to (SIGTERM, as at logout).
# With --libraries-kept (the sanitizer build), no library may be unloaded before the leak check at
# exit, so that every frame of a leak it finds keeps its library's name.
# Usage: wayland-e2e.sh PATH_TO_VORLAN OUTPUT_FOLDER [--libraries-kept]
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
vorlan=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2/wayland
libraries_kept=${3:-}
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in weston weston-screenshooter convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh installs it)"; exit 1; }
done
fail() { echo "FAIL: $*"; exit 1; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
unset DISPLAY QT_QPA_PLATFORM
socket=wayland-vorlan
weston_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# --debug lets the screenshooter in.
weston --backend=headless-backend.so --use-pixman --debug --socket=$socket --width=1024 --height=768 \
  --idle-time=0 >"$out/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "weston did not start: $(cat "$out/weston.log")"
export WAYLAND_DISPLAY=$socket

loader=()
if [ "$libraries_kept" = --libraries-kept ]; then
  rm -f "$out"/loader.*
  loader=(env LD_DEBUG=files LD_DEBUG_OUTPUT="$out/loader")
fi
"${loader[@]}" env QT_QPA_PLATFORM=wayland XDG_DATA_DIRS="$out/no-data" "$vorlan" >"$out/vorlan.log" 2>&1 &
app_pid=$!

# The target row: 28 green tiles (a space is an empty green tile) across the top of the window.
green=0
for _ in $(seq 1 40); do
  sleep 0.5
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up: $(cat "$out/vorlan.log")"
  rm -f "$out"/wayland-screenshot-*.png
  (cd "$out" && weston-screenshooter >/dev/null 2>&1) || continue
  shot=$(ls "$out"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] || continue
  green=$(convert "$shot" -fx '(g>0.85 && r>0.5 && r<0.75 && b>0.3 && b<0.6) ? 1 : 0' -format '%[fx:mean*w*h]' info:)
  awk -v v="$green" 'BEGIN { exit !(v > 5000) }' && break
done
[ -n "${shot:-}" ] && cp "$shot" "$out/vorlan-wayland.png"
awk -v v="$green" 'BEGIN { exit !(v > 5000) }' || fail "no green target row in Weston's screenshot ($green green pixels)"

kill -TERM "$app_pid"
for _ in $(seq 1 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end when asked to"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status: $(cat "$out/vorlan.log")"
if [ "$libraries_kept" = --libraries-kept ]; then
  unloaded=$(cat "$out"/loader.* | grep 'destroying link map' || true)
  [ -z "$unloaded" ] || fail "libraries were unloaded before the leak check: $unloaded"
fi
echo "wayland e2e: started under Weston, green target row shown ($green pixels), ended cleanly"

#!/usr/bin/env bash
# Measures, on an X server of its own, the time from process start until the main window is mapped
# and the peak memory (resident set) of the program, beside a minimal Qt Widgets program that shows
# an empty window of the same size, and prints both with their ratios; then the same figures for
# that window holding Qt's standard controls of the main window's kinds, for scale.
# Usage: measure-startup.sh [ROUNDS]   (after a build; the median of ROUNDS starts counts)
set -euo pipefail
# EPOCHREALTIME and awk agree on the decimal point.
export LC_ALL=C
cd "$(dirname "$0")/.."
rounds=${1:-7}
vorlan=build/app/vorlan
minimal=build/tools/startup/minimal-window
for f in "$vorlan" "$minimal"; do
  [ -x "$f" ] || { echo "build first: $f is missing (bash tools/test.sh or cmake --build build)"; exit 1; }
done
for tool in Xvfb xev; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh installs it)"; exit 1; }
done

width=$(sed -n 's/^  ClientWidth = \([0-9]*\)$/\1/p' resources/MainForm.txt)
height=$(sed -n 's/^  ClientHeight = \([0-9]*\)$/\1/p' resources/MainForm.txt)

work=$(mktemp -d)
source tools/xserver.sh
start_x_server
cleanup() {
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# One start: milliseconds until the first window of the process is mapped, and its peak resident
# memory in kB once it has settled. Both moments are read from the shell's own clock
# (EPOCHREALTIME, no process started to read it), the second by the reader of the display's events
# as it sees the map, so that neither a poll's interval nor a started process is counted.
measure() {
  local out="$work/program.log" mapped="$work/mapped"
  rm -f "$mapped"
  local events
  exec {events}< <(exec stdbuf -oL xev -root -event substructure 2>/dev/null)
  local watcher=$!
  (
    while IFS= read -r -u "$events" line; do
      if [[ $line == MapNotify* ]]; then
        echo "$EPOCHREALTIME" >"$mapped.part"
        mv "$mapped.part" "$mapped"
        exit 0
      fi
    done
  ) &
  local reader=$!
  sleep 1 # the watcher listens before the program starts
  local start=$EPOCHREALTIME pid
  "$@" >"$out" 2>&1 &
  pid=$!
  until [ -e "$mapped" ]; do
    # A program that ended is gone or a zombie until reaped; either way it will not map a window.
    if ! [ -e "/proc/$pid" ] || grep -q '^State:[[:space:]]*Z' "/proc/$pid/status" 2>/dev/null ||
      awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { exit !(b - a >= 30) }'; then
      echo "no window from $*: $(cat "$out")" >&2
      kill "$pid" "$watcher" "$reader" 2>/dev/null || true
      exit 1
    fi
    sleep 0.01
  done
  local end
  end=$(<"$mapped")
  sleep 1
  local peak
  peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$pid/status")
  kill "$pid" "$watcher" "$reader" 2>/dev/null || true
  wait "$pid" "$reader" 2>/dev/null || true
  exec {events}<&-
  awk -v a="$start" -v b="$end" -v m="$peak" 'BEGIN { printf "%.1f %d\n", (b - a) * 1000, m }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/vorlan" ; : >"$work/minimal" ; : >"$work/controls"
for _ in $(seq 1 "$rounds"); do
  measure "$minimal" "$width" "$height" >>"$work/minimal"
  measure "$minimal" "$width" "$height" controls >>"$work/controls"
  measure "$vorlan" >>"$work/vorlan"
done

vt=$(cut -d' ' -f1 "$work/vorlan" | median); vm=$(cut -d' ' -f2 "$work/vorlan" | median)
mt=$(cut -d' ' -f1 "$work/minimal" | median); mm=$(cut -d' ' -f2 "$work/minimal" | median)
ct=$(cut -d' ' -f1 "$work/controls" | median); cm=$(cut -d' ' -f2 "$work/controls" | median)
echo "window ${width} x ${height}, median of $rounds starts each"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "start-up to window shown: vorlan $vt ms, minimal $mt ms, ratio $(ratio "$vt" "$mt") (target at most 1.3)"
echo "peak memory:              vorlan $vm kB, minimal $mm kB, ratio $(ratio "$vm" "$mm") (target at most 1.3)"
# For reading the figures: how much of the difference any Qt window with text and these controls has.
echo "a Qt window with the same kinds of standard controls: $ct ms ($(ratio "$ct" "$mt") of minimal)," \
  "$cm kB ($(ratio "$cm" "$mm"))"

#!/usr/bin/env bash
# Runs every example command the README shows for the command-line tools, in a folder of its own,
# against the given build: each must succeed, and the hit-test example must find its link.
# Usage: readme-examples.sh README BUILD_FOLDER
set -uo pipefail
readme=$1
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
count=0
while IFS= read -r line; do
  command=${line#    }
  command=${command//build\//$build/}
  count=$((count + 1))
  if ! output=$(cd "$work" && QT_QPA_PLATFORM=offscreen bash -c "$command" 2>&1); then
    echo "FAIL: the README's example failed: $line"
    echo "$output" | tail -5
    failed=1
  elif [[ $line == *--hit* ]] && ! grep -q '^anchor "[^"]' <<<"$output"; then
    echo "FAIL: the README's hit-test example finds no anchor: $line"
    failed=1
  fi
done < <(grep -E '^    (echo .*\| )?build/tools/' "$readme" | sed -E 's/  +# .*$//')
[ "$count" -gt 0 ] || { echo "FAIL: no example commands found in $readme"; exit 1; }
[ "$failed" = 0 ] && echo "readme: $count example commands ran as the README says"
exit "$failed"

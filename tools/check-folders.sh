#!/usr/bin/env bash
# Reads every include of the program's own folders against their layer order and names each one that
# reaches a folder above its own or a folder that is in no layer. A layer is a top-level folder, or a
# folder inside one (ui/main) when the folders beside it are ordered too; a file belongs to the longest
# layer its path starts with. tests/ and bench/ may include anything and are not read.
# Usage: check-folders.sh ROOT LAYER...   (the layers from the bottom up, as tests/CMakeLists.txt has them)
set -uo pipefail
root=$1
shift
layers=("$@")

layer_of() { # the rank of the longest layer the path starts with, or nothing
  local i best="" length=0
  for i in "${!layers[@]}"; do
    if [[ $1 == "${layers[$i]}/"* ]] && [ "${#layers[$i]}" -gt "$length" ]; then
      best=$i
      length=${#layers[$i]}
    fi
  done
  echo "$best"
}

faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

cd "$root" || exit 2
dirs=()
for layer in "${layers[@]}"; do
  [ -d "$layer" ] && dirs+=("$layer")
done
while IFS=: read -r file line text; do
  target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")
  from=$(layer_of "$file")
  to=$(layer_of "$target")
  if [ -z "$to" ]; then
    fault "$file:$line: includes $target, which is in no layer folder"
  elif [ "$to" -gt "$from" ]; then
    fault "$file:$line: includes $target, but ${layers[$to]} is a layer above ${layers[$from]}"
  fi
done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -r "${dirs[@]}" --include='*.h' --include='*.cpp' | sort -u -t: -k1,1 -k2,2n)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) break the folders' layer order, from the bottom up: ${layers[*]}"
  exit 1
fi
echo "Every include keeps to the folders' layer order."

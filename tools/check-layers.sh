#!/usr/bin/env bash
# Reads every include of the window layer against its layer order and names each one that reaches a
# layer above its own, a folder outside the layer, or a file not in a layer folder.
# Usage: check-layers.sh ROOT LAYER...   (the layers from the bottom up, as platform/CMakeLists.txt has them)
set -uo pipefail
root=$1
shift
layers=("$@")

rank() { # the position of a layer in the order, or nothing
  local i
  for i in "${!layers[@]}"; do
    if [ "${layers[$i]}" = "$1" ]; then echo "$i"; return; fi
  done
}

faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

cd "$root" || exit 2
for f in platform/*.h platform/*.cpp; do
  [ -e "$f" ] && fault "$f: belongs in a layer folder"
done

for i in "${!layers[@]}"; do
  layer=${layers[$i]}
  [ -d "platform/$layer" ] || continue
  while IFS=: read -r file line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")
    if [[ $target =~ ^platform/([^/]+)/ ]]; then
      other=${BASH_REMATCH[1]}
      r=$(rank "$other")
      if [ -z "$r" ]; then
        fault "$file:$line: includes $target, which is in no layer folder"
      elif [ "$r" -gt "$i" ]; then
        fault "$file:$line: includes $target, but $other is a layer above $layer"
      fi
    else
      fault "$file:$line: includes $target, which is outside the window layer's folders"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -r "platform/$layer" --include='*.h' --include='*.cpp' | sort -t: -k1,1 -k2,2n)
done

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) break the layer order, from the bottom up: ${layers[*]} (platform/README.md)"
  exit 1
fi
echo "Every include of the window layer keeps to the layer order."

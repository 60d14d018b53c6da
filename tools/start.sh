#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)"

if [ -x build/app/vorlan ]; then
  exec build/app/vorlan
fi
# Until the window lands, show a run from the command-line simulator.
echo "The Vorlan window is not built yet; here is one run from vorlan-sim:"
exec build/tools/vorlan-sim --seed 1

#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for a while, starting from its seed corpus in tests/fuzz/corpus/.
#   bash tools/fuzz.sh [SECONDS] [TARGET...]     (default: 20 seconds, every target)
# What a run finds beyond the seeds stays in build-fuzz/corpus/; a crash stops the script with the
# failing input saved as build-fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

seconds=${1:-20}
shift || true

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVORLAN_FUZZ=ON \
  -DVORLAN_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  echo "fuzzing $t for ${seconds}s"
  status=0
  "$build/tests/fuzz/fuzz_$t" "$build/corpus/$t" "tests/fuzz/corpus/$t" \
    -max_total_time="$seconds" -artifact_prefix="$build/crash-$t-" -print_final_stats=1 \
    >"$build/fuzz-$t.log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$build/fuzz-$t.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$build/fuzz-$t.log"
    exit "$status"
  fi
done

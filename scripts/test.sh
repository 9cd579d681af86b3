#!/usr/bin/env bash
# Builds everything and runs every test (offscreen). With SANITIZE=1: AddressSanitizer and
# UndefinedBehaviorSanitizer build in build-asan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/compilador.sh
dir=build-test
extra=()
if [ "${SANITIZE:-0}" = 1 ]; then
  dir=build-asan
  extra=(-DOPHARINA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake "${lanzador[@]}" -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" > /dev/null
cmake --build "$dir" -j2
cd "$dir"
ctest --output-on-failure -j2 --timeout 900

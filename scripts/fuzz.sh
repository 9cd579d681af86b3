#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder and runs each for a
# bounded time (FUZZ_SECONDS, default 60). A crash or a broken invariant fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compilador.sh
dir=${FUZZ_BUILD_DIR:-build-fuzz}
segundos=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake "${lanzador[@]}" -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOPHARINA_FUZZ=ON -DBUILD_TESTING=OFF > /dev/null
cmake --build "$dir" -j2 --target fuzz_listapipe
corpus="$dir/corpus/listapipe"
mkdir -p "$corpus"
cp -n fuzz/semillas/* "$corpus/" 2> /dev/null || true
export ASAN_OPTIONS=detect_leaks=0
"$dir/fuzz/fuzz_listapipe" -max_total_time="$segundos" -max_len=8192 -print_final_stats=1 "$corpus"

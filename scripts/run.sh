#!/usr/bin/env bash
# Builds the program and starts it on the embedded database (created on first start).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/compilador.sh
cmake "${lanzador[@]}" -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF > /dev/null
cmake --build build -j2 --target opharina
exec ./build/src/app/opharina "$@"

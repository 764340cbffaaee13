#!/usr/bin/env bash
# Builds the calculator and starts it in the build folder, beside its manual.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target Quillon
cd build/release/app
exec ./Quillon

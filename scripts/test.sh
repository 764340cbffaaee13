#!/usr/bin/env bash
# Builds and runs the whole test suite three times: an optimised build, the
# same with Clang (a second compiler keeps the code portable; the benchmarks
# are left out there), then a Clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails). The sanitizers run under
# Clang because its UndefinedBehaviorSanitizer also checks the pointer
# arithmetic of the vector kernels (a pointer that wraps around outside its
# array), which GCC's does not see there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 1200)
}

echo "=== Optimised build"
suite build/release -DCMAKE_BUILD_TYPE=Release

echo "=== Optimised build with Clang"
suite build/clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DQUILLON_BENCH=OFF

echo "=== Sanitizer build with Clang (ASan + UBSan)"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
suite build/sanitize-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUILLON_SANITIZE=ON \
  -DQUILLON_BENCH=OFF

echo "=== Fuzzing: every seed corpus replayed, then each harness fuzzed briefly (ASan + UBSan)"
bash scripts/fuzz.sh replay
bash scripts/fuzz.sh short

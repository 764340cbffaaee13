#!/usr/bin/env bash
# Fuzzing of the number library and the window's readers (tests/fuzz/).
#
#   scripts/fuzz.sh replay                  replay every seed corpus once
#   scripts/fuzz.sh short                   fuzz each harness for a short fixed time
#   scripts/fuzz.sh long <seconds> [name]   fuzz each harness (or one) that long
#   scripts/fuzz.sh merge [name]            fold new inputs into the seed corpora, minimised
#                                           (inputs named by hand are always kept)
#
# The libFuzzer programs are built with Clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz. Where the compiler cannot link
# libFuzzer, `replay` runs the plain replay programs of a GCC sanitizer build
# instead, so the corpora are always replayed; the fuzzing modes then fail.
# Every input runs under a time and a memory limit, so a blow-up fails the run.
# New inputs found go to build/fuzz/found/<name>/, crashes to build/fuzz/crashes/.
# Environment: FUZZ_JOBS (parallel jobs of a long run, default 1; the machine is
# shared, keep it at 3 or below), FUZZ_SHORT_SECONDS (default 15 per harness),
# FUZZ_PLAIN=1 (replay through the plain drivers even where libFuzzer is available).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}
HARNESSES=(integer_text integer_ops float_text float_ops window_readers keypad)
LIMITS=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=0:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"

die() { echo "fuzz.sh: $*" >&2; exit 1; }

have_libfuzzer() {
  [ "${FUZZ_PLAIN:-0}" != 1 ] || return 1
  command -v clang++ >/dev/null || return 1
  local tmp; tmp=$(mktemp -d)
  printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' >"$tmp/t.cpp"
  clang++ -fsanitize=fuzzer "$tmp/t.cpp" -o "$tmp/t" >/dev/null 2>&1
  local rc=$?
  rm -rf "$tmp"
  return $rc
}

# The libFuzzer programs, instrumented throughout for coverage.
build_libfuzzer() {
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DQUILLON_SANITIZE=ON -DQUILLON_BENCH=OFF -DQUILLON_FUZZ=ON >/dev/null
  local targets=() h
  for h in "${HARNESSES[@]}"; do targets+=("fuzz_${h}_libfuzzer"); done
  cmake --build build/fuzz -j "$jobs" --target "${targets[@]}" >build/fuzz/build.log 2>&1 ||
    { tail -n 40 build/fuzz/build.log >&2; die "the libFuzzer build failed (build/fuzz/build.log)"; }
}

# The plain replay programs of a GCC sanitizer build.
build_plain() {
  cmake -S . -B build/fuzz-plain -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_SANITIZE=ON \
    -DQUILLON_BENCH=OFF >/dev/null
  cmake --build build/fuzz-plain -j "$jobs" --target "${HARNESSES[@]/#/fuzz_}" >build/fuzz-plain/build.log 2>&1 ||
    { tail -n 40 build/fuzz-plain/build.log >&2; die "the replay build failed (build/fuzz-plain/build.log)"; }
}

exe() { echo "build/fuzz/tests/fuzz/fuzz_$1_libfuzzer"; }

selected() {
  if [ -n "${1:-}" ]; then
    printf '%s\n' "${HARNESSES[@]}" | grep -qx "$1" || die "no harness named '$1' (${HARNESSES[*]})"
    echo "$1"
  else
    printf '%s\n' "${HARNESSES[@]}"
  fi
}

replay() {
  local h n
  if have_libfuzzer; then
    build_libfuzzer
    for h in "${HARNESSES[@]}"; do
      n=$(find "tests/fuzz/corpus/$h" -type f | wc -l)
      [ "$n" -gt 0 ] || die "the corpus of $h is empty"
      echo "--- replay $h ($n inputs, libFuzzer)"
      local log="build/fuzz/$h.replay.log"
      if ! "$(exe "$h")" "${LIMITS[@]}" -runs=0 "tests/fuzz/corpus/$h" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        die "replay of $h failed"
      fi
    done
  else
    if [ "${FUZZ_PLAIN:-0}" = 1 ]; then
      echo "*** FUZZ_PLAIN=1: replaying through the plain drivers (GCC, ASan + UBSan)"
    else
      echo "*** libFuzzer is not available: replaying through the plain drivers (GCC, ASan + UBSan)"
    fi
    build_plain
    for h in "${HARNESSES[@]}"; do
      echo "--- replay $h (plain driver)"
      "build/fuzz-plain/tests/fuzz/fuzz_$h" "tests/fuzz/corpus/$h" || die "replay of $h failed"
    done
  fi
}

# fuzz <seconds> <harness>: new inputs into build/fuzz/found/<h>, the seeds read alongside.
fuzz() {
  local secs=$1 h=$2 par=${FUZZ_JOBS:-1}
  local found="build/fuzz/found/$h" crashes="build/fuzz/crashes/$h/"
  mkdir -p "$found" "$crashes"
  local extra=()
  ((par > 1)) && extra=(-fork="$par" -ignore_crashes=0)
  echo "--- fuzz $h for ${secs}s"
  local log="build/fuzz/$h.log"
  if ! "$(exe "$h")" "${LIMITS[@]}" -max_total_time="$secs" -print_final_stats=1 \
      -artifact_prefix="$crashes" "${extra[@]}" "$found" "tests/fuzz/corpus/$h" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    die "$h failed; the input is in $crashes (reproduce: $(exe "$h") <file>)"
  fi
  # Executions: the final statistics of a single job, the last progress line of forked jobs.
  local runs
  runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1 || true)
  [ -n "$runs" ] || runs=$(grep -oE '^#[0-9]+' "$log" | tr -d '#' | tail -n 1 || true)
  echo "    $h: ${runs:-?} executions in ${secs}s"
}

mode=${1:-}
case "$mode" in
  replay) replay ;;
  short)
    have_libfuzzer || die "clang++ cannot link libFuzzer (install clang and libclang-rt-14-dev)"
    build_libfuzzer
    for h in "${HARNESSES[@]}"; do fuzz "${FUZZ_SHORT_SECONDS:-15}" "$h"; done ;;
  long)
    [[ "${2:-}" =~ ^[0-9]+$ ]] || die "usage: scripts/fuzz.sh long <seconds> [harness]"
    have_libfuzzer || die "clang++ cannot link libFuzzer (install clang and libclang-rt-14-dev)"
    build_libfuzzer
    for h in $(selected "${3:-}"); do fuzz "$2" "$h"; done ;;
  merge)
    have_libfuzzer || die "clang++ cannot link libFuzzer (install clang and libclang-rt-14-dev)"
    build_libfuzzer
    for h in $(selected "${2:-}"); do
      mkdir -p "build/fuzz/found/$h"
      rm -rf "build/fuzz/merged/$h" && mkdir -p "build/fuzz/merged/$h"
      # Inputs named by hand go first, so the merge adds only what they do not cover.
      find "tests/fuzz/corpus/$h" -type f ! -regex '.*/[0-9a-f]\{40\}' -exec cp {} "build/fuzz/merged/$h/" \;
      "$(exe "$h")" "${LIMITS[@]}" -merge=1 "build/fuzz/merged/$h" "tests/fuzz/corpus/$h" "build/fuzz/found/$h" \
        >"build/fuzz/$h.merge.log" 2>&1 || die "merge of $h failed (build/fuzz/$h.merge.log)"
      rm -rf "tests/fuzz/corpus/$h" && cp -r "build/fuzz/merged/$h" "tests/fuzz/corpus/$h"
      echo "--- $h: $(find "tests/fuzz/corpus/$h" -type f | wc -l) inputs"
    done ;;
  *) die "usage: scripts/fuzz.sh replay | short | long <seconds> [harness] | merge [harness]" ;;
esac

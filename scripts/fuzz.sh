#!/usr/bin/env bash
# Runs one libFuzzer target for a while: bash scripts/fuzz.sh TARGET [SECONDS]   (default 20)
# TARGET is feed, picture, scene, store or scenario; e.g. bash scripts/fuzz.sh feed 20. The game
# is built with clang, coverage and the address and undefined-behaviour sanitizers into
# build-fuzz/ (-DOD_FUZZ=ON); new inputs that reach new code are kept in build-fuzz/TARGET-corpus/,
# crashes land in build-fuzz/ as TARGET-crash-* (keep one that found a fault in tests/fuzz-inputs/TARGET/,
# which the tests replay). FUZZ_NO_BUILD=1 skips the build (several targets run side by side).
set -euo pipefail
cd "$(dirname "$0")/.."

TARGET="${1:?usage: fuzz.sh TARGET [SECONDS]}"
SECONDS_TO_RUN="${2:-20}"
BUILD="${FUZZ_BUILD_DIR:-build-fuzz}"

if [ -z "${FUZZ_NO_BUILD:-}" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DOD_FUZZ=ON -DOD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$BUILD" --target "${TARGET}_fuzz" -j8
fi

seeds=()
[ -d "fuzz/${TARGET}-corpus" ] && seeds+=("fuzz/${TARGET}-corpus")
[ -d "tests/fuzz-inputs/${TARGET}" ] && seeds+=("tests/fuzz-inputs/${TARGET}")
dict=()
[ -f "fuzz/${TARGET}.dict" ] && dict+=("-dict=fuzz/${TARGET}.dict")
mkdir -p "$BUILD/${TARGET}-corpus"
echo "== fuzzing ${TARGET} for ${SECONDS_TO_RUN}s"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
  "$BUILD/${TARGET}_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 \
  "${dict[@]}" -artifact_prefix="$BUILD/${TARGET}-" "$BUILD/${TARGET}-corpus" "${seeds[@]}"

#!/usr/bin/env bash
# Fuzzes the cross-promotion feed reader with libFuzzer (clang, address and undefined-behaviour
# sanitizers) for a while: bash scripts/fuzz-feed.sh [SECONDS]   (default 20)
# The engine layer is built into build-fuzz/ with coverage; new inputs that reach new code are
# kept in build-fuzz/feed-corpus/, crashes land in build-fuzz/ as crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN="${1:-20}"
BUILD="${FUZZ_BUILD_DIR:-build-fuzz}"
SAN="address,undefined"
FLAGS="-fsanitize=$SAN -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"

cmake -S . -B "$BUILD" -G Ninja -DOD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $FLAGS" >/dev/null
cmake --build "$BUILD" --target od_platform -j"$(nproc)"

# Only the feed's own game code goes in, so the rest of the game need not build with clang.
GAME_SOURCES=(src/game/promo/PromoFeedComponent.cpp src/game/promo/PromoIcon.cpp
              src/game/promo/CrossPromo.cpp src/game/promo/PromoSettings.cpp)
clang++ -std=c++20 -Wall -Wextra -fsanitize=fuzzer $FLAGS \
  -DGLM_FORCE_XYZW_ONLY -DGLM_ENABLE_EXPERIMENTAL -Isrc $(pkg-config --cflags bullet) \
  fuzz/FeedFuzz.cpp "${GAME_SOURCES[@]}" "$BUILD/src/platform/libod_platform.a" \
  $(pkg-config --libs libcurl pugixml stb bullet) -pthread -o "$BUILD/feed_fuzz"

mkdir -p "$BUILD/feed-corpus"
echo "== fuzzing the feed reader for ${SECONDS_TO_RUN}s"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
  "$BUILD/feed_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 \
  -dict=fuzz/feed.dict -artifact_prefix="$BUILD/" "$BUILD/feed-corpus" fuzz/feed-corpus

#!/usr/bin/env bash
# Sets everything up, then runs every test: in the normal build; the kept replays with the runner
# built two more ways, gcc -O3 -march=native and clang (scripts/check-replay-builds.sh); every test
# again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan, which plays in the normal
# build's game folder instead of generating its own); and finally a short run of every fuzz target
# (clang; scripts/fuzz.sh).
# MIRUBANE_FUZZ_SECONDS sets the seconds per fuzz target (default 30; 0 skips fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh
ctest --test-dir build --output-on-failure -j"$jobs"
scripts/check-replay-builds.sh

sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DMIRUBANE_BENCH=OFF -DMIRUBANE_GAME_FOLDER=OFF \
  -DMIRUBANE_TEST_GAME_FOLDER="$PWD/build/game" >/dev/null
cmake --build build-asan -j"$jobs"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j"$jobs"

fuzz_seconds=${MIRUBANE_FUZZ_SECONDS:-30}
if [ "$fuzz_seconds" -gt 0 ] && command -v clang++ >/dev/null; then
  scripts/fuzz.sh "$fuzz_seconds"
fi

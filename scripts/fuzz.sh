#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60) over its seed
# corpus. New inputs are kept in fuzz/out/<target>/, crashing inputs as fuzz/out/<target>-crash-*.
#   scripts/fuzz.sh [SECONDS]
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DMIRUBANE_FUZZ=ON \
  -DMIRUBANE_TESTS=OFF -DMIRUBANE_BENCH=OFF -DMIRUBANE_GAME_FOLDER=OFF >/dev/null
cmake --build "$build" --target fuzz -j2
for target in $(tr ';' ' ' < "$build/fuzz/targets.txt"); do
  out="$root/fuzz/out/$target"
  mkdir -p "$out"
  echo "== $target for ${seconds}s"
  "$build/fuzz/$target" -max_total_time="$seconds" -artifact_prefix="$out-" \
    "$out" "$root/fuzz/corpus/${target#fuzz_}"
done

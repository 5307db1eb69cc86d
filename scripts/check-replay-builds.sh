#!/usr/bin/env bash
# Plays every kept replay (tests/replays/*.mrp, and those in its subfolders) with mirubane-run
# built two more ways, to prove that a replay recorded by one build plays on every other:
#
#   build-native   gcc, Release, -O3 -march=native (fused multiply-adds available where the
#                  machine has them)
#   build-clang    clang, Release, -O3 -march=native
#
# Only the runner is built in each, without tests, benchmarks or game folder; the replays play in
# the normal build's game folder (build/game, made by scripts/setup.sh), through a fresh folder for
# each run that links its image/ and System/, so build/game is never written.
#
#   scripts/check-replay-builds.sh
#
# Prints one line per replay and build; exit status 1 when any replay does not verify, 2 when
# build/game or the replays are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

if [ ! -d build/game/image ] || [ ! -d build/game/System ]; then
  echo "check-replay-builds: build/game is missing; run scripts/setup.sh first" >&2
  exit 2
fi
shopt -s globstar nullglob
replays=(tests/replays/**/*.mrp)
if ((${#replays[@]} == 0)); then
  echo "check-replay-builds: no replays in tests/replays" >&2
  exit 2
fi

optimised=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="-O3 -march=native"
           -DCMAKE_CXX_FLAGS="-O3 -march=native" -DMIRUBANE_TESTS=OFF -DMIRUBANE_BENCH=OFF
           -DMIRUBANE_GAME_FOLDER=OFF)
builds=(build-native build-clang)
start=$SECONDS
cmake -S . -B build-native -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  "${optimised[@]}" >/dev/null
cmake --build build-native --target mirubane-run -j"$jobs"
cmake -S . -B build-clang -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "${optimised[@]}" >/dev/null
cmake --build build-clang --target mirubane-run -j"$jobs"
built=$SECONDS

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
runs=0
for build in "${builds[@]}"; do
  if [ "$(uname -m)" = x86_64 ]; then
    echo "$build: $(objdump -d "$build/mirubane-run" | grep -cE 'vfn?m(add|sub)' || true)" \
      "fused multiply-add instructions in mirubane-run"
  fi
  for replay in "${replays[@]}"; do
    runs=$((runs + 1))
    folder=$work/$runs
    mkdir "$folder"
    ln -s "$PWD/build/game/image" "$folder/image"
    ln -s "$PWD/build/game/System" "$folder/System"
    status=0
    "$build/mirubane-run" --dir "$folder" --nodraw --replay "$replay" >"$folder/out.txt" \
      2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
      echo "$build: ok: $(tail -n 1 "$folder/out.txt")"
    else
      echo "$build: FAILED (status $status): $(tr '\n' ' ' <"$folder/out.txt")"
      failed=$((failed + 1))
    fi
  done
done

echo "check-replay-builds: built in $((built - start)) s, $runs replay runs in" \
  "$((SECONDS - built)) s, $failed failed"
[ "$failed" -eq 0 ]

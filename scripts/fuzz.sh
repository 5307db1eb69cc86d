#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each one for SECONDS (default 60)
# over a copy of its seeds, fuzz/corpus/<name>/ (fuzz_<name>). The copies, the inputs the runs add
# and any crashing input stay under build-fuzz/; the repository's corpus is written only with
# --merge, which adds the inputs that reach new code to it.
#
#   scripts/fuzz.sh [SECONDS] [--merge] [TARGET...]     e.g. scripts/fuzz.sh 600 fuzz_stage
#
# Exit status 1 when a target found a crash, a leak, a time-out or undefined behaviour.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
merge=0
only=()
for arg in "$@"; do
  case "$arg" in
    --merge) merge=1 ;;
    ''|*[!0-9]*) only+=("$arg") ;;
    *) seconds=$arg ;;
  esac
done

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIRUBANE_FUZZ=ON -DMIRUBANE_TESTS=OFF -DMIRUBANE_BENCH=OFF -DMIRUBANE_GAME_FOLDER=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -j"$(nproc)"

failed=()
for source in fuzz/fuzz_*.cpp; do
  target=$(basename "$source" .cpp)
  if ((${#only[@]})) && [[ ! " ${only[*]} " == *" $target "* ]]; then continue; fi
  name=${target#fuzz_}
  seeds=fuzz/corpus/$name
  corpus=$build/corpus/$name
  artifacts=$build/artifacts/$name
  rm -rf "$corpus"
  mkdir -p "$corpus" "$artifacts"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  log=$build/$target.log
  echo "== $target: ${seconds} s over $seeds"
  status=0
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || status=$?
  grep -E '^stat::number_of_executed_units|^stat::new_units_added|^stat::peak_rss_mb' "$log" |
    sed "s/^/   /" || true
  if [ "$status" -ne 0 ]; then
    echo "   FAILED (status $status): see $log; inputs in $artifacts/"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -5 | sed "s/^/   /" || true
    failed+=("$target")
  elif ((merge)); then
    mkdir -p "$seeds"
    "$build/fuzz/$target" -merge=1 "$seeds" "$corpus" >>"$log" 2>&1
    echo "   merged into $seeds"
  fi
done

if ((${#failed[@]})); then
  echo "Fuzzing found problems in: ${failed[*]}"
  exit 1
fi

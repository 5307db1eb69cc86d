#!/usr/bin/env bash
# The long soak: mirubane-run's monkey (docs/robustness.md) under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a fresh folder on the normal build's game folder, counting the
# heap allocations of running play passes and of the editor's painting passes. Needs build/ and
# build-asan/ (scripts/test.sh makes both).
#
#   scripts/soak.sh [FRAMES] [SEED]      (default 200000 passes, seed 1)
#
# Every replay the run writes is also kept (--keep-replays) and, after the run, played back with
# build-asan/mirubane-run --replay in the run's folder: each must match all its checks.
#
# Prints the monkey's and the allocation watch's reports, the line of every replay that does not
# play back and a summary; exit status 1 when the run failed (a sanitizer's report ends it), a
# running play pass after the first of its visit allocated, a painting pass of the editor did, or
# a kept replay did not play back.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-200000}
seed=${2:-1}
if [ ! -x build-asan/mirubane-run ] || [ ! -d build/game/image ]; then
  echo "soak: build-asan/mirubane-run or build/game is missing; run scripts/test.sh first" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$PWD/build/game/image" "$work/image"
ln -s "$PWD/build/game/System" "$work/System"
status=0
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
  build-asan/mirubane-run --dir "$work" --monkey "$seed" --nodraw --frames "$frames" \
  --count-allocations --keep-replays "$work/kept" >"$work/report.txt" || status=$?
cat "$work/report.txt"
if [ "$status" -ne 0 ]; then
  echo "soak: mirubane-run ended with status $status" >&2
  exit 1
fi
if ! grep -q '"laterPassesAllocating": 0,' "$work/report.txt"; then
  echo "soak: running play passes allocated" >&2
  exit 1
fi
if ! grep -q '"editorPaintingPassesAllocating": 0,' "$work/report.txt"; then
  echo "soak: the editor allocated while painting" >&2
  exit 1
fi
# Every kept replay, played back; the runner's line names the stage, the result and, for one out
# of step, the first difference.
kept=0
failed=0
playback_start=$SECONDS
: >"$work/replays.txt"
for replay in "$work"/kept/play-*.mrp; do
  [ -e "$replay" ] || break
  kept=$((kept + 1))
  replay_status=0
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
    build-asan/mirubane-run --dir "$work" --nodraw --replay "$replay" >"$work/line.txt" \
    2>"$work/line-err.txt" || replay_status=$?
  cat "$work/line.txt" >>"$work/replays.txt"
  if [ "$replay_status" -ne 0 ]; then
    failed=$((failed + 1))
    echo "soak: exit status $replay_status: $(cat "$work/line.txt")" >&2
    # A replay out of step says all in its line; anything else (a replay refused, a sanitizer's
    # report) in its errors.
    grep -q 'first differs\|before the replay did' "$work/line.txt" || cat "$work/line-err.txt" >&2
  fi
done
ends=$(sed -n 's/^replay [^:]*: stage [0-9-]*, \([a-z ]*\), score .*/\1/p' "$work/replays.txt" |
  sort | uniq -c | awk '{n = $1; $1 = ""; printf "%s%s%s", sep, n, $0; sep = ", "}')
echo "soak: $kept replays kept ($ends): $((kept - failed)) play back, $failed do not" \
  "($((SECONDS - playback_start)) s of playback)"
if [ "$kept" -eq 0 ] || [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "soak: $frames passes, no sanitizer report, no allocation in running play or painting," \
  "every replay plays back"

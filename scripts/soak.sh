#!/usr/bin/env bash
# The long soak: mirubane-run's monkey (docs/robustness.md) under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a fresh folder on the normal build's game folder, counting the
# heap allocations of running play passes and of the editor's painting passes. Needs build/ and
# build-asan/ (scripts/test.sh makes both).
#
#   scripts/soak.sh [FRAMES] [SEED]      (default 200000 passes, seed 1)
#
# Prints the monkey's and the allocation watch's reports; exit status 1 when the run failed (a
# sanitizer's report ends it), a running play pass after the first of its visit allocated, or a
# painting pass of the editor did.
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
  --count-allocations >"$work/report.txt" || status=$?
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
echo "soak: $frames passes, no sanitizer report, no allocation in running play or painting"

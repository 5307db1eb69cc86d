#!/usr/bin/env bash
# Lets the runner's bot (with --god: bullets cost nothing) play every built-in and quest stage in
# the real engine and prints, per stage, whether it was cleared and on which frame.
# Usage: scripts/prove-stages.sh [FRAMES]   (after a build; default 20000 frames a stage)
set -euo pipefail
cd "$(dirname "$0")/../build/game"
frames=${1:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$PWD/image" "$work/image"
ln -s "$PWD/System" "$work/System"
failed=0
for index in $(seq 0 49) $(seq 500 507); do
  ../mirubane-run --dir "$work" --play "$index" --bot --god --nodraw --frames "$frames" \
    --dump "$work/dump.json" >/dev/null
  result=$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["play"]["LastPlayResult"])' "$work/dump.json")
  if [ "$result" = 1 ]; then echo "stage index $index: cleared"; else echo "stage index $index: NOT cleared"; failed=1; fi
done
exit $failed

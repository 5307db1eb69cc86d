#!/usr/bin/env bash
# The worst drawn pass of each scene, headless: scripted runs of every scene drawn by the software
# renderer, the main thread's CPU time of each pass taken by mirubane-run --pass-times. The runs
# are deterministic, so each is repeated and every pass keeps its least time over the repeats:
# a pass that another program on the machine slowed once does not count as slow. Prints, per
# scene, the passes seen and the median, 99th percentile and worst pass in milliseconds.
# Usage: scripts/bench-scenes.sh [RUNNER [REPEATS]]   (after a build; RUNNER defaults to
# build/mirubane-run, REPEATS to 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runner=$(realpath "${1:-$root/build/mirubane-run}")
repeats=${2:-3}
scripts=$root/bench/scenes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$root/build/game/image" "$work/image"
ln -s "$root/build/game/System" "$work/System"

run() {  # NAME ARGS...: the scripted run, repeated; each pass's least time kept as NAME.times
  local name=$1
  shift
  for repeat in $(seq "$repeats"); do
    "$runner" --dir "$work" --pass-times "$work/$name.$repeat" "$@" >/dev/null
  done
  cat "$work/$name".[0-9]* | awk '!($1 in t) || $3 < t[$1] { t[$1] = $3; s[$1] = $2 }
    END { for (p in t) print p, s[p], t[p] }' >"$work/$name.times"
}

run logo --frames 260
run menu --scene 0 --frames 300 --input "$scripts/menu.txt"
run stage-select --scene 1 --frames 420 --input "$scripts/stage-select.txt"
run editor --scene 2 --frames 240 --input "$scripts/editor.txt"
run quest-board --scene 4 --frames 200 --input "$scripts/quest-board.txt"
run ending --scene 5 --frames 900
for stage in 16 32 45 49; do
  run "play-$stage" --play "$stage" --bot --god --frames 2500 --seed 3
done

# Passes of the named scene only (the fade out of the first one runs over the next).
scene_of() {
  case $1 in
    logo) echo -1 ;; menu) echo 0 ;; stage-select) echo 1 ;; editor) echo 2 ;;
    play-*) echo 3 ;; quest-board) echo 4 ;; ending) echo 5 ;;
  esac
}
printf '%-14s %7s %9s %9s %9s\n' scene passes median p99 worst
for times in "$work"/*.times; do
  name=$(basename "$times" .times)
  awk -v scene="$(scene_of "$name")" '$2 == scene { print $3 / 1000 }' "$times" | sort -n |
    awk -v name="$name" '{ v[NR] = $1 } END {
      if (NR == 0) { printf "%-14s %7d\n", name, 0; exit }
      p99 = v[int(NR * 0.99) > 0 ? int(NR * 0.99) : 1]
      printf "%-14s %7d %9.2f %9.2f %9.2f\n", name, NR, v[int((NR + 1) / 2)], p99, v[NR] }'
done

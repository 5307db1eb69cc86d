#!/usr/bin/env bash
# Start-up as a player starts the game, measured from outside the process (/usr/bin/time), RUNS
# times each: to the first frame (mirubane-run --frames 1: the loading picture and the first
# pass; loads still running in the background are dropped at the exit), and to the whole
# catalogue (--scene 0 --frames 27: the switch out of the logo on pass 26 waits until every
# picture and sound is loaded). Prints the least and the median processor time, wall time and
# peak resident memory of each.
# Usage: scripts/bench-startup.sh [RUNNER [RUNS]]   (RUNNER defaults to build/mirubane-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runner=$(realpath "${1:-$root/build/mirubane-run}")
runs=${2:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$root/build/game/image" "$work/image"
ln -s "$root/build/game/System" "$work/System"

measure() {  # NAME ARGS...
  local name=$1
  shift
  "$runner" --dir "$work" "$@" >/dev/null  # warm the file cache
  for _ in $(seq "$runs"); do
    /usr/bin/time -f "%U %S %e %M" -a -o "$work/$name.times" "$runner" --dir "$work" "$@" >/dev/null
  done
  # Least and median of a column of the times (1 user + 2 system = CPU, 3 wall, 4 peak KiB).
  stat() {
    awk "{ print $1 }" "$work/$name.times" | sort -g |
      awk -v scale="$2" '{ v[NR] = $1 } END { printf "%.3f / %.3f", v[1] / scale, v[int((NR + 1) / 2)] / scale }'
  }
  printf '%-12s cpu %s s   wall %s s   peak %s MiB\n' "$name" "$(stat '$1 + $2' 1)" \
    "$(stat '$3' 1)" "$(stat '$4' 1024)"
}

echo "(least / median of $runs runs)"
measure first-frame --frames 1
measure catalogue --scene 0 --frames 27

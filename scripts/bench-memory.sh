#!/usr/bin/env bash
# Resident memory of a full play session, drawn headless: start-up with every asset, the fade
# into stage 46, the bot playing it to the clear and back to the stage select (4000 passes).
# Prints the peak (the kernel's high-water mark) and the most resident while playing (sampled
# every half second from pass 200 on).
# Usage: scripts/bench-memory.sh [RUNNER]   (RUNNER defaults to build/mirubane-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runner=$(realpath "${1:-$root/build/mirubane-run}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$root/build/game/image" "$work/image"
ln -s "$root/build/game/System" "$work/System"

"$runner" --dir "$work" --play 45 --bot --frames 4000 --pass-times "$work/passes" >/dev/null &
pid=$!
playing=0 peak=0
while kill -0 "$pid" 2>/dev/null; do
  if [ -f "$work/passes" ] && [ "$(wc -l <"$work/passes")" -gt 200 ]; then
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    [ "${rss:-0}" -gt "$playing" ] && playing=$rss
  fi
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  [ "${hwm:-0}" -gt "$peak" ] && peak=$hwm
  sleep 0.5
done
wait "$pid"
awk -v p="$peak" -v q="$playing" 'BEGIN { printf "peak %.1f MiB, while playing %.1f MiB\n", p / 1024, q / 1024 }'

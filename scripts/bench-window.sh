#!/usr/bin/env bash
# The windowed game's processor time per frame under a virtual X display (Xvfb, no GPU), for
# each renderer: the game is started as a player starts it, taken into the play of stage 1 with
# the keyboard (xdotool), balls are launched now and then, and its CPU time over a stretch of
# play is read from /proc; the frames presented meanwhile are counted by a perf uprobe on
# GfxPresent (needs root; without it the count is taken as 40 a second). Prints, per renderer,
# the frames a second, CPU ms per frame, the share of a core, the resident memory and a
# screenshot. Not part of CI (needs Xvfb, openbox, xdotool and perf).
# Usage: scripts/bench-window.sh [PROGRAM [SECONDS [DISPLAY]]]
#   PROGRAM defaults to build/mirubane, SECONDS to 20, DISPLAY to :97. MIRUBANE_RENDERER picks
#   each renderer in turn; RENDERERS="software accelerated" is the default list.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/mirubane}")
seconds=${2:-20}
display=${3:-:97}
renderers=${RENDERERS:-software accelerated}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
ln -s "$root/build/game/image" "$work/image"
ln -s "$root/build/game/System" "$work/System"
# A valid save record with stage 1 open, so that no message box waits for a click.
python3 - "$work/SaveData.dat" <<'PY'
import struct, sys
words = [0] * 3648
for k in range(20): words[k] = 1
words[300], words[301], words[302] = 5, 20, 1
words[1307], words[1308] = 1, 1
words[2308], words[2309] = 4, 2
words[3644], words[3645], words[3646], words[3647] = 20, 0, 1, 2
open(sys.argv[1], "wb").write(struct.pack("<3648i", *words))
PY

Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
probe=""
if perf probe -q -x "$program" --add GfxPresent 2>/dev/null; then
  probe=$(perf probe -l 2>/dev/null | awk '/GfxPresent/ {print $1; exit}')
  trap 'perf probe -q -d "$probe" 2>/dev/null; cleanup' EXIT
fi

printf '%-12s %8s %10s %8s %9s  %s\n' renderer "frames/s" "cpu ms/f" "core" "rss MiB" screenshot
for renderer in $renderers; do
  (cd "$work" && DISPLAY=$display SDL_AUDIODRIVER=dummy MIRUBANE_RENDERER=$renderer \
     exec "$program") &
  pid=$!
  pids+=("$pid")
  sleep 3
  # Held for a tenth of a second: a tap shorter than a frame would be lost.
  key() {
    DISPLAY=$display xdotool keydown "$1"
    sleep 0.1
    DISPLAY=$display xdotool keyup "$1"
  }
  key Return   # skip the logo
  sleep 2.5
  key Return   # the main menu's first item: the stage select
  sleep 3
  key Return   # stage 1
  sleep 4
  # The bar follows the mouse: onto its home row at the bottom, where balls launch.
  DISPLAY=$display xdotool search --name 'Ver1.0.5' mousemove --window %1 400 760
  if [ -n "$probe" ]; then
    perf stat -x, -e "$probe" -p "$pid" -o "$work/frames" -- sleep $((seconds * 8 / 10 + 1)) &
    counter=$!
  fi
  start=$(cpu_ticks "$pid")
  began=$(date +%s.%N)
  for _ in $(seq "$seconds"); do
    key z
    sleep 0.4
    key x
    sleep 0.4
  done
  end=$(cpu_ticks "$pid")
  elapsed=$(echo "$(date +%s.%N) - $began" | bc -l)
  rate=40
  if [ -n "$probe" ]; then
    wait "$counter" || true
    rate=$(awk -F, -v s=$((seconds * 8 / 10 + 1)) '/GfxPresent/ {print $1 / s}' "$work/frames")
  fi
  shot=/tmp/mirubane-window-$renderer.png
  DISPLAY=$display import -window root "$shot"
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  ticks=$(getconf CLK_TCK)
  awk -v r="$renderer" -v t=$((end - start)) -v hz="$ticks" -v s="$elapsed" -v rss="$rss" \
    -v rate="$rate" -v shot="$shot" 'BEGIN { cpu = t / hz; printf "%-12s %8.1f %10.1f %7.0f%% %9.1f  %s\n",
    r, rate, cpu * 1000 / (s * rate), 100 * cpu / s, rss / 1024, shot }'
done

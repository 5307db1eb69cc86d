#!/usr/bin/env bash
# The settings screen in a real window under a virtual X display with a window manager: the
# window opens at 1024 x 768; S in the main menu opens the settings screen, where Right makes the
# window 800 x 600 and again 640 x 480 at once; X closes the screen and writes Settings.txt, and the
# next start opens the window at 640 x 480. Keys are sent with xdotool and repeated until their
# effect shows, so a slow machine only makes the test slower.
set -euo pipefail
source "$(dirname "$0")/window_game_folder.sh"
# The software renderer draws faster than GL without a GPU.
printf 'mirubane-settings 1\nrenderer=software\n' > "$work/Settings.txt"
cd "$work"
cat > "$work/probe.sh" <<PROBE
#!/usr/bin/env bash
set -u
openbox >/dev/null 2>&1 &
sleep 1
start() {
  SDL_AUDIODRIVER=dummy "$program" >/dev/null 2>&1 &
  pid=\$!
  window=""
  for i in \$(seq 1 80); do
    window=\$(xdotool search --class mirubane 2>/dev/null | tail -1 || true)
    [ -n "\$window" ] && break
    sleep 0.25
  done
  [ -n "\$window" ] || { echo "no window"; exit 1; }
  xdotool windowactivate --sync "\$window" >/dev/null 2>&1 || true
}
size() { xwininfo -id "\$window" | awk '/Width:/{w=\$2} /Height:/{h=\$2} END{print w"x"h}'; }
key() { xdotool keydown "\$1"; sleep 0.12; xdotool keyup "\$1"; sleep 0.2; }
# Presses the keys given until the window has the size asked for (60 s at most).
until_size() {
  local want="\$1"; shift
  for i in \$(seq 1 100); do
    [ "\$(size)" = "\$want" ] && { echo "window \$want"; return 0; }
    for k in "\$@"; do key "\$k"; done
    sleep 0.3
  done
  echo "the window is \$(size), not \$want"; exit 1
}
start
sleep 1
echo "window \$(size) at start"
[ "\$(size)" = 1024x768 ] || exit 1
key z                       # past the logo
until_size 800x600 s Right  # S opens the screen (in the menu), Right the next size (in it)
until_size 640x480 Right
for i in \$(seq 1 100); do
  grep -q '^window=0.625\$' Settings.txt && break
  key x
  sleep 0.3
done
grep -q '^window=0.625\$' Settings.txt || { echo "no Settings.txt"; exit 1; }
kill \$pid; wait \$pid 2>/dev/null
start
sleep 1
echo "window \$(size) at the next start"
[ "\$(size)" = 640x480 ]
status=\$?
kill \$pid; wait \$pid 2>/dev/null
exit \$status
PROBE
chmod +x "$work/probe.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/probe.sh"

#!/usr/bin/env bash
# The window program under a virtual X display: it opens its 1024 x 768 window with the game's
# title, keeps running until it is told to end, and ends on SIGTERM. The display has no GPU, so
# GL would run in software: the game draws with its software renderer and never loads a GL library.
set -euo pipefail
source "$(dirname "$0")/window_game_folder.sh"
cd "$work"
cat > "$work/probe.sh" <<PROBE
#!/usr/bin/env bash
# In a sanitized build the leak report must not change the exit status: the X and GL libraries
# keep blocks of their own.
SDL_AUDIODRIVER=dummy LSAN_OPTIONS=exitcode=0 "$program" &
pid=\$!
for i in \$(seq 1 40); do
  sleep 0.25
  if xwininfo -root -tree 2>/dev/null | grep -q 'ミルバーネ Ver1.0.5'; then break; fi
done
sleep 1
info="\$(xwininfo -root -tree 2>/dev/null | grep 'ミルバーネ Ver1.0.5' || true)"
alive=0; kill -0 \$pid 2>/dev/null && alive=1
gl=\$(grep -c -E 'libGL|libEGL|llvmpipe|libgallium|swrast' /proc/\$pid/maps 2>/dev/null || true)
# SIGTERM ends the game through its frame loop, which exits with 128 + 15.
kill -TERM \$pid 2>/dev/null || true
status=0; wait \$pid 2>/dev/null || status=\$?
echo "window: \$info"
echo "GL libraries mapped: \$gl"
echo "exit status after SIGTERM: \$status"
[ "\$alive" = 1 ] && echo "\$info" | grep -q '1024x768' && [ "\$gl" = 0 ] && [ "\$status" = 143 ]
PROBE
chmod +x "$work/probe.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/probe.sh"

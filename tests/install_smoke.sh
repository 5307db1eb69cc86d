#!/usr/bin/env bash
# The installed game: installs the build into a scratch DESTDIR under a prefix it is not run from,
# checks the installed files (and validates the desktop entry, the AppStream metadata and the
# manual page where the validators are installed), then plays the installed mirubane-run: it saves
# from the main menu into the player's folder under a scratch XDG_DATA_HOME and leaves the prefix
# and its start-up folder as they were; with a writable game folder as start-up folder it stays
# portable, and --data forces a folder.
set -euo pipefail
cmake="$1"
build="$2"
source "$(dirname "$0")/script_support.sh"

DESTDIR="$work/root" "$cmake" --install "$build" --prefix /opt/mirubane >/dev/null
prefix="$work/root/opt/mirubane"
app=io.github.mirubane.Mirubane

# ---- The installed files -----------------------------------------------------------------------
for f in bin/mirubane bin/mirubane-run bin/mirubane-pack bin/mirubane-stage; do
  [ -x "$prefix/$f" ] || fail "$f is not installed"
done
data="$prefix/share/mirubane"
[ -d "$data/image" ] || [ -f "$data/image.pack" ] || fail "no image folder or image.pack in $data"
for n in $(seq -f %03g 1 50); do
  [ -f "$data/System/System$n.bdst" ] || fail "no System$n.bdst"
done
for n in $(seq -f %03g 1 29); do
  [ -f "$data/System/SystemData$n.bdst" ] || fail "no SystemData$n.bdst"
done
extra="$(ls -A "$data" | grep -vx -e image -e image.pack -e System || true)"
[ -z "$extra" ] || fail "more than the game's data in $data: $extra"
extra="$(ls -A "$data/System" | grep -v -E '^(System|Program|SystemData)[0-9]{3}\.bdst$' || true)"
[ -z "$extra" ] || fail "more than the built-in stages and shapes in System: $extra"
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
  [ -f "$icon" ] || fail "no $size x $size icon"
  # The PNG header's width and height (big-endian words at bytes 16 and 20).
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "the $size x $size icon is $w x $h"
done
desktop="$prefix/share/applications/$app.desktop"
metainfo="$prefix/share/metainfo/$app.metainfo.xml"
manual="$prefix/share/man/man6/mirubane.6.gz"
for f in "$desktop" "$metainfo" "$manual"; do [ -f "$f" ] || fail "no $f"; done
grep -qx "Icon=$app" "$desktop" || fail "the desktop entry names another icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net "$metainfo" >/dev/null ||
  { appstreamcli validate --no-net "$metainfo"; fail "appstreamcli validate"; }; fi
if command -v groff >/dev/null; then
  warnings="$(gzip -dc "$manual" | groff -man -ww -z 2>&1)"
  [ -z "$warnings" ] || fail "the manual page: $warnings"
fi

# ---- The installed game, played -----------------------------------------------------------------
# Z skips the logo; Up turns the menu to its save item and Return saves.
printf '%s\n' '0 key Z down' '1 key Z up' '60 key UP down' '61 key UP up' '63 key RETURN down' \
  '64 key RETURN up' > "$work/save.txt"
# Every file and folder with its type, size, mode and time, and every file's checksum.
snapshot() {
  (cd "$1" && find . -printf '%p %y %s %m %T@\n' | sort && find . -type f -exec md5sum {} + | sort)
}
run() {  # run START XDG DUMP [ARGS...]: the installed runner, saving from the main menu
  local start="$1" xdg="$2" dump="$3"
  shift 3
  (cd "$start" && env XDG_DATA_HOME="$xdg" "$prefix/bin/mirubane-run" --nodraw --frames 90 \
    --input "$work/save.txt" --trace "$dump.trace" --dump "$dump" "$@") ||
    fail "the installed runner exited with $?"
}
saved() { grep -q '"caption":"セーブ"' "$1" || fail "no save in $1"; }

mkdir "$work/start" "$work/xdg"
prefix_before="$(snapshot "$prefix")"
run "$work/start" "$work/xdg" "$work/installed.json"
player="$work/xdg/mirubane"
[ "$(stat -c %s "$player/SaveData.dat" 2>/dev/null)" = 14592 ] || fail "no save in $player"
[ "$(stat -c %a "$player")" = 700 ] || fail "the player's folder is not private"
grep -q '"mode":"installed"' "$work/installed.json" || fail "not played as installed"
saved "$work/installed.json"
grep -q '"asset":"ImgLogo' "$work/installed.json.trace" ||
  fail "the installed pictures were not read"
[ "$(snapshot "$prefix")" = "$prefix_before" ] || fail "the run wrote under the prefix"
[ -z "$(ls -A "$work/start")" ] || fail "the run wrote into its start-up folder"
# The next start reads the save back (no message box) and plays a built-in stage from the prefix.
(cd "$work/start" && XDG_DATA_HOME="$work/xdg" "$prefix/bin/mirubane-run" --nodraw --frames 60 \
  --play 0 --dump "$work/again.json")
grep -q '"messageBoxes":\[\]' "$work/again.json" || fail "the saved progress was not read back"
grep -q '"shell":{"Scene":3,' "$work/again.json" || fail "the installed stage 1 was not played"

# A writable folder holding the game's data, as the build's game folder: portable, as before.
mkdir "$work/portable" "$work/xdg2"
ln -s "$data/image" "$work/portable/image"
ln -s "$data/System" "$work/portable/System"
run "$work/portable" "$work/xdg2" "$work/portable.json"
grep -q '"mode":"portable"' "$work/portable.json" || fail "not played as portable"
[ -f "$work/portable/SaveData.dat" ] || fail "the portable save is not in its folder"
[ -z "$(ls -A "$work/xdg2")" ] || fail "the portable run made a player's folder"

# --data forces a folder, from wherever the runner starts.
mkdir "$work/forced"
ln -s "$data/image" "$work/forced/image"
ln -s "$data/System" "$work/forced/System"
run "$work/start" "$work/xdg2" "$work/forced.json" --data "$work/forced"
grep -q '"mode":"forced"' "$work/forced.json" || fail "not played in the forced folder"
[ -f "$work/forced/SaveData.dat" ] || fail "the forced save is not in its folder"
echo "installed game: files, validators and three runs as expected"

#!/usr/bin/env bash
# The Debian package: cpack -G DEB from the build into a scratch folder, then its dependencies,
# its files, and the packaged game run from where the package was unpacked.
set -euo pipefail
cpack="$1"
build="$2"
source "$(dirname "$0")/script_support.sh"

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/mirubane_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libjpeg62-turbo \
         libfontconfig1 fontconfig fonts-ipafont-gothic fonts-comfortaa zenity; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "the package does not depend on $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"

dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
for f in bin/mirubane bin/mirubane-run bin/mirubane-pack bin/mirubane-stage \
         share/mirubane/System/System001.bdst share/mirubane/System/SystemData029.bdst \
         share/applications/io.github.mirubane.Mirubane.desktop \
         share/metainfo/io.github.mirubane.Mirubane.metainfo.xml share/man/man6/mirubane.6.gz \
         share/icons/hicolor/256x256/apps/io.github.mirubane.Mirubane.png; do
  [ -e "$usr/$f" ] || fail "the package has no /usr/$f"
done
[ -d "$usr/share/mirubane/image" ] || [ -f "$usr/share/mirubane/image.pack" ] ||
  fail "no image data"
# Unpacked elsewhere than /usr, the packaged game still finds its data beside its programs.
[ "$(env -u DISPLAY "$usr/bin/mirubane" --version)" = "mirubane $(dpkg-deb -f "$deb" Version)" ] ||
  fail "mirubane --version"
mkdir "$work/start"
(cd "$work/start" && XDG_DATA_HOME="$work/xdg" "$usr/bin/mirubane-run" --nodraw --frames 60 \
  --play 0 --dump "$work/d.json") || fail "the packaged runner exited with $?"
grep -q '"shell":{"Scene":3,' "$work/d.json" || fail "the packaged stage 1 was not played"
echo "package $(basename "$deb"): dependencies, files and a run as expected"

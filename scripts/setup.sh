#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, builds the game and lays out the game folder
# (build/game). Safe to run again: it installs and rebuilds only what is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config clang
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev libjpeg-dev zlib1g-dev
  libfontconfig1-dev fontconfig fonts-ipafont-gothic fonts-comfortaa zenity lame
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils openbox xdotool
  dpkg-dev file desktop-file-utils appstream python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

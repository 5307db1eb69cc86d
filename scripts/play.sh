#!/usr/bin/env bash
# Sets everything up, then starts the game in its game folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build/game
exec ../mirubane

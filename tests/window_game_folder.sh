# Sourced by the window tests: a scratch game folder ($work, removed at exit) that links the built
# game's data and holds a valid save record, so that no message box waits for a click. Sets
# $program and $game from the test's two arguments.
program="$(realpath "$1")"
game="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$game/image" "$work/image"
[ -d "$game/System" ] && ln -s "$game/System" "$work/System"
# The save record's defaults with check offset 0.
python3 - "$work/SaveData.dat" <<'PY'
import struct, sys
words = [0] * 3648
for k in range(20): words[k] = 1          # BlockUnlocked
words[300], words[301], words[302] = 5, 20, 1   # Lives, BallStock, Level
words[1307] = 1                            # Initialised
words[1308] = 1                            # StageOpen[0]
words[2308], words[2309] = 4, 2            # Bombs, QuestsOpen
words[3644], words[3645], words[3646], words[3647] = 20, 0, 1, 2  # check words, offset 0
open(sys.argv[1], "wb").write(struct.pack("<3648i", *words))
PY

// Cheats that a host program may switch on before the game starts (mirubane-run --god), so that
// automated runs can prove a stage clearable. No key or menu of the game reaches them.
#pragma once

// Lifetime: the whole run. This is the host's configuration, not game state: ResetGameState
// leaves it alone.
struct RunCheatFlags {
  int BulletsHarmless = 0;  // 1: a bullet that reaches the bar costs nothing
};

extern RunCheatFlags RunCheats;

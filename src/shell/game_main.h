// The program's entry: start-up, the main loop and shut-down.
#pragma once

#include "core/shell_state.h"

// Start-up, the loop and shut-down; returns the program's exit status (-1 when the kit fails).
// `afterStartUp`, when given, runs once between start-up and the first pass (the headless
// runner starts a play directly there).
int GameMain(void (*afterStartUp)() = nullptr);

// The same in pieces, for benchmarks and tests that drive the loop themselves.
// Start-up up to the first pass; -1 when the kit fails (then it is already shut down).
int GameStartUp();
// One pass of the main loop; false when the loop ends.
bool RunPass();

// Takes the player's folder (the current directory) for this copy of the game: true when the
// lock is held, or none can be made there (a folder that cannot be written holds no progress
// anyway). False when another copy of the game plays on the folder: the player is told in a
// message box, and the program should end without starting the game.
bool ClaimPlayerFolder();

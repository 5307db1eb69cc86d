// The program's entry: start-up, the main loop and shut-down.
#pragma once

#include "shell/shell_state.h"

// Start-up, the loop and shut-down; returns the program's exit status (-1 when the kit fails).
// A first scene other than SceneLogo is asked for on the first pass (a fade from the logo to it,
// the music unchanged): the headless runner's way straight into a scene.
int GameMain(int firstScene = SceneLogo);

// The same in pieces, for benchmarks and tests that drive the loop themselves.
// Start-up up to the first pass; -1 when the kit fails (then it is already shut down).
int GameStartUp();
// One pass of the main loop; false when the loop ends.
bool RunPass();

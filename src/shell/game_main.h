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

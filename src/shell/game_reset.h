// Puts every run-long state of the game back to its start values, so that the program can run
// again in the same process (tests, benchmarks) exactly as from a fresh start.
#pragma once

void ResetGameState();

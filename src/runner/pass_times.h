// mirubane-run --pass-times FILE: the processor time of every pass of the main loop, for the
// scene benchmarks (scripts/bench-scenes.sh). Each line is "PASS SCENE MICROSECONDS": the pass
// that just ended, the scene it ran and the main thread's CPU time it took.
#pragma once

#include <cstdio>

// Writes to `out`; the file stays open until the run ends.
void StartPassTimes(std::FILE* out);
// At the start of every pass (from the runner's input hook): closes the pass that just ended.
void PassTimesPass();

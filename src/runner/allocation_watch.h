// mirubane-run --count-allocations: counts the heap allocations of every pass and sorts the passes
// of running play (the play scene, no fade) into the first of each visit and the later ones, and
// picks out the editor's passes (no fade) in which a mouse button was held, painting. The game
// allocates nothing while playing or painting, so no later play pass and no painting pass may
// allocate. Run it without a trace, which records every draw by design.
#pragma once

#include <string>

// Starts counting; call before the game starts.
void StartAllocationWatch();
// At the start of every pass (from the runner's input hook): closes the pass that just ended.
void AllocationWatchPass();
// The figures as one JSON object: {"playPasses", "firstPlayPasses", "laterPassesAllocating",
// "laterAllocations", "editorPasses", "editorPaintingPasses", "editorPaintingPassesAllocating",
// "firstAllocating": [[pass, count]...], "allocating": [[pass, count]...],
// "editorPaintingAllocating": [[pass, count]...]}.
std::string AllocationReport();

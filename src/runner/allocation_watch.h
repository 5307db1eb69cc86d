// mirubane-run --count-allocations: counts the heap allocations of every pass and sorts the passes
// of running play (the play scene, no fade) into the first of each visit and the later ones, and
// picks out the editor's passes (no fade) in which a mouse button was held, painting. The game
// allocates nothing while playing or painting, so no later play pass and no painting pass may
// allocate. Run it without a trace, which records every draw by design.
#pragma once

#include <string>

// Starts counting; call before the game starts.
void StartAllocationWatch();
// From the runner's input hook, at the start of every pass: closes the pass that just ended before
// the runner's players make their input, and opens the new one after it, so that what the players
// themselves allocate (the monkey writes the files its dialog answers name) is not counted.
void AllocationWatchPassEnds();
void AllocationWatchPassStarts();
// The figures as one JSON object: {"playPasses", "firstPlayPasses", "laterPassesAllocating",
// "laterAllocations", "editorPasses", "editorPaintingPasses", "editorPaintingPassesAllocating",
// "firstAllocating": [[pass, count]...], "allocating": [[pass, count]...],
// "editorPaintingAllocating": [[pass, count]...]}.
std::string AllocationReport();

// The headless runner's reports: the script reader, the per-frame trace line and the final dump.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

// Reads an input script (one event a line, # comments). On a bad line returns false with a
// message naming the line.
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);
// One JSON line for a finished pass; `withPlay` adds the play record (without the per-cell
// arrays) and the balls in play.
std::string TraceLine(const FrameRecord& frame, bool withPlay = false);
// The JSON dump of the whole game state at the end of a run.
std::string DumpJson(int exitStatus);

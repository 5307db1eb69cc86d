// The menu screens' part of the headless runner's dump.
#pragma once

#include "runner/json_writer.h"

// Writes the keys "menu", "stageSelect", "questBoard", "ending" and "settings" into the open
// object, each holding its screen's state by name, and "kit": the window and sound as the game
// asked the kit for them.
void WriteScreensReport(JsonWriter& json);

// The menu screens' part of the headless runner's dump.
#pragma once

#include "runner/json_writer.h"

// Writes the keys "menu", "stageSelect", "questBoard" and "ending" into the open object, each
// holding its screen's state by name.
void WriteScreensReport(JsonWriter& json);

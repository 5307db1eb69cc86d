// Questions about one frame of the headless runner's trace: what it drew where, and what it played.
#pragma once

#include <string>

#include "support_json.h"

bool Sounded(const Json& frame, const std::string& sound);
bool DrewAt(const Json& frame, const std::string& asset, int x, int y);
bool DrewText(const Json& frame, const std::string& text);
bool DrewTextAt(const Json& frame, const std::string& text, int x, int y);
// The text written at (x, y), or "" when none is.
std::string TextAt(const Json& frame, int x, int y);
// The number written at (x, y), or INT_MIN when none is.
int NumberAt(const Json& frame, int x, int y);

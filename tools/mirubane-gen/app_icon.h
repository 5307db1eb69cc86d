// The game's icon, drawn at any size from the same shapes: the window icon (image/icon.png) and
// the desktop's icons in the hicolor sizes (mirubane-gen --icons).
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace gen {

Canvas AppIcon(int size);

// Writes <folder>/<size>.png for each size.
void WriteAppIcons(const std::string& folder, const std::vector<int>& sizes);

}  // namespace gen

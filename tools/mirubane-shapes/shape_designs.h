// The 29 bullet shapes of the game, in file order (SystemData001 .. 029).
#pragma once

#include "play/shape_file.h"

// Fills `shape` with design `index` (0..28); unused slots stay empty.
void MakeShapeDesign(int index, BulletShape& shape);

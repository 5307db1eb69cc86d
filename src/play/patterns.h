// Bullet pattern starts at a block, and the emitters that fire volleys over many frames.
#pragma once

#include "play/shape_file.h"

// Starts pattern `pattern` (0..20) with `argument` at cell (column, row). Numbers 13 and above 20
// start nothing. Patterns 12 and 17 read the shape file of `argument`; one that cannot be read
// sends the program to the error screen.
void StartBlockPattern(int pattern, int argument, int column, int row);
// Fires the volleys of every running emitter (start of the bullet pass).
void RunEmitters();
// Puts the 200 bullets of `shape` at the centre of cell (column, row) (patterns 12 and 17).
// Pattern 12 copies the kinds; pattern 17 (`returning`) makes every slot with a nonzero kind a
// kind-6 bullet, leaves the other slots' kinds alone and restarts the cell's EmitterTimer. A slot
// with a non-finite speed, size or angle is put off the field, so the next pass removes it.
void LaunchBulletShape(const BulletShape& shape, bool returning, int column, int row);

// Bullet pattern starts at a block, and the emitters that fire volleys over many frames.
#pragma once

// Starts pattern `pattern` (0..20) with `argument` at cell (column, row).
void StartBlockPattern(int pattern, int argument, int column, int row);
// Fires the volleys of every running emitter (start of the bullet pass).
void RunEmitters();

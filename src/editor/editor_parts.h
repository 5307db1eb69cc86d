// The steps of the editor's frame, in the order RunEditor calls them, and the helpers they share.
#pragma once

constexpr int kCellSize = 32;

// Whether the mouse read this frame lies in the rectangle (left and top edges inclusive, right and
// bottom exclusive).
bool EditorHovered(int x, int y, int width, int height);
// A hovered cell-sized button or cell at (x, y) shows its frame; true when it was hovered.
bool HoverCell(int x, int y);
// A grid value's tile with its top-left corner at (x, y), its kind number written over it; a value
// that names no block kind gets the unknown-block marker instead, so no array is indexed with it.
void DrawBlockKind(int kind, int x, int y);
// The kind number in the lower left of the tile at (x, y), white on a black shadow: the tiles
// carry no number, which in play would read as debug output, but the editor names its kinds.
void DrawKindNumber(int kind, int x, int y);

// The palette of unlocked kinds, its page buttons and the selected kind.
void RunPalette();
// The tool marker and the six tool buttons: place, overwrite, erase, clear, open, save.
void RunToolButtons();
// Ball speed: read-out and click buttons. Bar half-width: held buttons, then the bar preview.
void RunBallSpeedButtons();
void RunBarWidthButtons();
// The stage's grid: its tiles, the hover frame and painting with the mouse buttons.
void RunGrid();

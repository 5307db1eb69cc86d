// The steps of the editor's frame, in the order RunEditor calls them, and the helpers they share.
#pragma once

#include <cstdint>

constexpr int kCellSize = 32;

// Tiles of SheetEditorMark: the marker of a chosen tool or switch, the stage check's outlines (by
// StageFinding, 1..3), and a cell of the rectangle being drawn.
enum EditorMarkTile : int { MarkChosen = 0, MarkArea = 4 };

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
// The stage's grid: its tiles, the hover frame and the drawing tool with the mouse buttons.
void RunGrid();
// The added buttons beside the tools (drawing tools, mirror, undo, redo, check, test play) and
// their keys.
void RunAddedControls();
// The stage check's outlines: forgotten once the stage differs from the one checked, else drawn
// over each cell's tile (under the hover frame).
void ForgetStaleCheck();
void DrawFinding(int cell, int x, int y);
// The colour of the check's line for a finding.
unsigned FindingColour(int finding);
// The legend box above the grid: what the pointer is over, or the check's or the save's line, or
// the keys.
void DrawLegend();

// Painting a cell under `buttons` (bit 0 left, bit 1 right): the left button applies the tool,
// the right one its opposite (in place and overwrite it erases, in erase it overwrites).
void Paint(int32_t& cell, int buttons);
// With mirror painting on, paints the cell mirrored left to right of `cell` too.
void PaintMirroredCell(int cell, int buttons);
// The fill pressed on `cell` with `buttons`.
void FillFrom(int cell, int buttons);
// The rectangle tool for this frame: a press on a cell starts it, the cell under the pointer is
// its other corner, and releasing the button that started it paints it (until then its cells are
// shown). `hoveredCell` is -1 off the grid.
void RunRectangle(int hoveredCell, int pressed);

// What the pointer is over, noted by the steps for the legend.
void NoteHoveredPaletteKind(int kind, bool locked);
void NoteHoveredCell(int cell);
void NoteHoveredButton(int button);

// Runs the stage check on the stage as it stands and shows it until the stage changes; true when
// no play can clear the stage.
bool CheckStage();
// The save button: a stage no play can clear is checked, and the save asks first, on the next
// frame (RunWaitingSave, before anything else of it). A stage written is told in the legend box
// until it changes.
void SaveStageAskingFirst();
void RunWaitingSave();
// Starts a test play of the stage as it stands, when no fade is running.
void StartTestPlay();
// During the fade-out to a test play the editor still runs: what it changes comes back too.
bool TestPlayStarting();
void KeepTestPlaySnapshot();
// After the return from a test play, once the editor's fade-in is over.
void SettleTestPlayReturn();

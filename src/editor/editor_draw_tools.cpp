/*
 * Painting tools for the stage grid: Paint for a single cell, the flood fill and the rectangle.
 * When Editor.EditorMirror is set, each one also acts on the left-to-right mirror image. Cells are
 * indexed column by column, so cell = column * kGridRows + row. Fill and rectangle first collect
 * their cells in a marked array and only then paint them through PaintMarked, so a cell reached
 * twice (by a region and its mirror) is painted once. The rectangle keeps its anchor, corner,
 * buttons and activity in EditorVisit.Rectangle from frame to frame.
 */
#include "data/stage_record.h"
#include "editor/editor.h"
#include "editor/editor_parts.h"
#include "editor/editor_visit.h"
#include "platform/kit.h"
#include "core/assets.h"

namespace {

constexpr int kEmpty = -1;

// The cell mirrored left to right (the middle column mirrors onto itself).
int MirroredCell(int cell) {
  // Only the column is reflected and the row is kept; if kGridColumns were 10, column 2 would map
  // to column 7.
  return (kGridColumns - 1 - cell / kGridRows) * kGridRows + cell % kGridRows;
}

// Marks the cells that hold the value of `start` and join it side by side, `start` included.
void MarkRegion(int start, bool marked[kGridCells]) {
  if (marked[start]) return;  // already part of a marked region, which is all of its region
  const int32_t value = StageRecord.Grid[start];
  // Breadth-first search: each cell is marked before it is queued, so none is queued twice and the
  // queue never holds more than kGridCells.
  int queue[kGridCells];
  int queued = 0;
  marked[start] = true;
  queue[queued++] = start;
  for (int next = 0; next < queued; ++next) {
    const int cell = queue[next], column = cell / kGridRows, row = cell % kGridRows;
    // A neighbour off the grid is -1; the row tests stop cell - 1 and cell + 1 from wrapping into
    // the next column.
    const int neighbours[4] = {row > 0 ? cell - 1 : -1, row < kGridRows - 1 ? cell + 1 : -1,
                               column > 0 ? cell - kGridRows : -1,
                               column < kGridColumns - 1 ? cell + kGridRows : -1};
    for (int n : neighbours) {
      // Only cells that share a side and hold exactly the start value join, so an empty start (-1)
      // fills its empty region.
      if (n < 0 || marked[n] || StageRecord.Grid[n] != value) continue;
      marked[n] = true;
      queue[queued++] = n;
    }
  }
}

// Marks the inclusive rectangle with these two cells at opposite corners, whichever order the
// corners come in.
void MarkRectangle(int corner, int otherCorner, bool marked[kGridCells]) {
  const int c0 = corner / kGridRows, r0 = corner % kGridRows;
  const int c1 = otherCorner / kGridRows, r1 = otherCorner % kGridRows;
  for (int c = c0 < c1 ? c0 : c1; c <= (c0 < c1 ? c1 : c0); ++c)
    for (int r = r0 < r1 ? r0 : r1; r <= (r0 < r1 ? r1 : r0); ++r) marked[c * kGridRows + r] = true;
}

// The cells of the rectangle being drawn, and of its mirror image.
void MarkRectangleArea(bool marked[kGridCells]) {
  const EditorRectangle& rect = EditorVisit.Rectangle;
  MarkRectangle(rect.AnchorCell, rect.CornerCell, marked);
  if (Editor.EditorMirror)
    MarkRectangle(MirroredCell(rect.AnchorCell), MirroredCell(rect.CornerCell), marked);
}

void PaintMarked(const bool marked[kGridCells], int buttons) {
  for (int cell = 0; cell < kGridCells; ++cell)
    if (marked[cell]) Paint(StageRecord.Grid[cell], buttons);
}

}  // namespace

void Paint(int32_t& cell, int buttons) {
  const int kind = Editor.EditorSelectedKind;
  if (buttons & 1) {
    // Place writes only into empty cells, overwrite writes over anything, and erase empties the
    // cell.
    if (Editor.EditorMode == EditorModePlace && cell == kEmpty) cell = kind;
    if (Editor.EditorMode == EditorModeOverwrite) cell = kind;
    if (Editor.EditorMode == EditorModeErase) cell = kEmpty;
  } else if (buttons & 2) {
    // Reached only without the left button, so with both buttons held the left one wins.
    cell = Editor.EditorMode == EditorModeErase ? kind : kEmpty;
  }
}

void PaintMirroredCell(int cell, int buttons) {
  if (Editor.EditorMirror) Paint(StageRecord.Grid[MirroredCell(cell)], buttons);
}

void FillFrom(int cell, int buttons) {
  bool marked[kGridCells] = {};
  MarkRegion(cell, marked);
  // The mirror region is marked into the same array and grows from its own start value, which may
  // differ from the original's.
  if (Editor.EditorMirror) MarkRegion(MirroredCell(cell), marked);
  PaintMarked(marked, buttons);
}

void RunRectangle(int hoveredCell, int pressed) {
  EditorRectangle& rect = EditorVisit.Rectangle;
  // A rectangle begins only on a fresh press over a cell, and it remembers only the left and right
  // bits.
  if (!rect.Active && hoveredCell >= 0 && (pressed & 3)) {
    rect.Active = 1;
    rect.Buttons = pressed & 3;
    rect.AnchorCell = hoveredCell;
  }
  if (!rect.Active) return;
  // Off the grid, the corner stays where it was last seen.
  if (hoveredCell >= 0) rect.CornerCell = hoveredCell;
  bool marked[kGridCells] = {};
  MarkRectangleArea(marked);
  // While a starting button is still held, the cells are only outlined, with the grid drawn one
  // cell in from the top-left corner.
  if ((InMouseButtons() & rect.Buttons) != 0) {
    for (int cell = 0; cell < kGridCells; ++cell) {
      if (!marked[cell]) continue;
      const int x = kCellSize + kCellSize * (cell / kGridRows);
      const int y = kCellSize + kCellSize * (cell % kGridRows);
      GfxDrawImage(x, y, Assets.SheetEditorMark[MarkArea], 1);
    }
    return;
  }
  rect.Active = 0;  // released: the rectangle takes effect
  PaintMarked(marked, rect.Buttons);
}

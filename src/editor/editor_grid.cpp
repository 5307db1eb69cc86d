#include "data/stage_record.h"
#include "editor/editor.h"
#include "editor/editor_parts.h"
#include "editor/editor_visit.h"
#include "platform/kit.h"

namespace {

constexpr int kEmpty = -1;

// The hovered cell under the drawing tool. The pen paints while a button is held (so a press begun
// elsewhere and dragged onto the grid paints too); the fill acts on the press.
void UseDrawTool(int cell, int buttons, int pressed) {
  switch (Editor.EditorDrawTool) {
    case DrawToolPen:
      Paint(StageRecord.Grid[cell], buttons);
      PaintMirroredCell(cell, buttons);
      break;
    case DrawToolFill:
      if (pressed & 3) FillFrom(cell, pressed);
      break;
    default:
      break;  // the rectangle takes its cells after the grid is drawn
  }
}

}  // namespace

// A cell changed here shows its new tile from the next frame: each cell is drawn before it is
// painted.
void RunGrid() {
  const int buttons = InMouseButtons();
  const int pressed = buttons & ~EditorVisit.ButtonsBefore;
  int hoveredCell = -1;
  for (int c = 0; c < kGridColumns; ++c) {
    for (int r = 0; r < kGridRows; ++r) {
      const int cell = c * kGridRows + r;
      const int32_t value = StageRecord.Grid[cell];
      const int x = kCellSize + kCellSize * c, y = kCellSize + kCellSize * r;
      if (value != kEmpty) DrawBlockKind(value, x, y);
      DrawFinding(cell, x, y);
      if (!HoverCell(x, y)) continue;
      hoveredCell = cell;
      NoteHoveredCell(cell);
      UseDrawTool(cell, buttons, pressed);
    }
  }
  if (Editor.EditorDrawTool == DrawToolRectangle)
    RunRectangle(hoveredCell, pressed);
  else
    EditorVisit.Rectangle.Active = 0;
}

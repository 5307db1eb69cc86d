#include "data/stage_record.h"
#include "editor/editor.h"
#include "editor/editor_parts.h"
#include "platform/kit.h"
#include "shell/assets.h"

namespace {

constexpr int kEmpty = -1;

// The hovered cell under the buttons held now: the left button applies the tool, the right one
// its opposite (in place and overwrite it erases, in erase it overwrites).
void Paint(int32_t& cell) {
  const int buttons = InMouseButtons();
  const int kind = Editor.EditorSelectedKind;
  if (buttons & 1) {
    if (Editor.EditorMode == EditorModePlace && cell == kEmpty) cell = kind;
    if (Editor.EditorMode == EditorModeOverwrite) cell = kind;
    if (Editor.EditorMode == EditorModeErase) cell = kEmpty;
  } else if (buttons & 2) {
    cell = Editor.EditorMode == EditorModeErase ? kind : kEmpty;
  }
}

}  // namespace

// A cell changed here shows its new tile from the next frame: each cell is drawn before it is
// painted.
void RunGrid() {
  for (int c = 0; c < kGridColumns; ++c) {
    for (int r = 0; r < kGridRows; ++r) {
      int32_t& cell = StageRecord.Grid[c * kGridRows + r];
      const int x = kCellSize + kCellSize * c, y = kCellSize + kCellSize * r;
      if (cell != kEmpty) DrawBlockKind(cell, x, y);
      if (HoverCell(x, y)) Paint(cell);
    }
  }
}

#include "data/save_record.h"
#include "editor/editor.h"
#include "editor/editor_parts.h"
#include "platform/kit.h"
#include "core/assets.h"

namespace {

// Two pages of 6 x 12 cells from (832, 32): page 0 offers kinds 0..71, page 1 kinds 72..143.
constexpr int kPaletteX = 832, kPaletteY = 32;
constexpr int kPaletteColumns = 6, kPaletteRows = 12;
constexpr int kKindsPerPage = kPaletteColumns * kPaletteRows;
constexpr int kLastPage = 1;
constexpr int kPreviousPageX = 960, kNextPageX = 992;
constexpr int kSelectedX = 992, kSelectedY = 416;

// Kinds 0..143 only: the palette never offers more, so BlockUnlocked is always in range.
bool Unlocked(int kind) { return SaveRecord.BlockUnlocked[kind] == 1; }

void RunPaletteCell(int col, int row) {
  const int kind = Editor.EditorPage * kKindsPerPage + row * kPaletteColumns + col;
  const int x = kPaletteX + kCellSize * col, y = kPaletteY + kCellSize * row;
  if (Unlocked(kind)) {
    GfxDrawImage(x, y, Assets.SheetBlock[kind], 1);
    DrawKindNumber(kind, x, y);
  } else {
    GfxDrawImage(x, y, Assets.ImgLogo[kLogoLockedPaletteCell], 1);
  }
  if (!HoverCell(x, y)) return;
  NoteHoveredPaletteKind(kind, !Unlocked(kind));
  // A locked cell answers the click with its sound only.
  if (ClickReleased() && Unlocked(kind)) Editor.EditorSelectedKind = kind;
}

void RunPageButtons() {
  if (Editor.EditorPage < kLastPage && HoverCell(kNextPageX, 0) && ClickReleased())
    Editor.EditorPage += 1;
  if (Editor.EditorPage > 0 && HoverCell(kPreviousPageX, 0) && ClickReleased())
    Editor.EditorPage -= 1;
}

}  // namespace

void RunPalette() {
  for (int col = 0; col < kPaletteColumns; ++col)
    for (int row = 0; row < kPaletteRows; ++row) RunPaletteCell(col, row);
  RunPageButtons();
  DrawBlockKind(Editor.EditorSelectedKind, kSelectedX, kSelectedY);
}

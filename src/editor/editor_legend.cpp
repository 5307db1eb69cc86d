#include "data/stage_record.h"
#include "editor/editor_parts.h"
#include "editor/editor_texts.h"
#include "editor/editor_visit.h"
#include "platform/kit.h"
#include "core/assets.h"

namespace {

// The box spans the strip above the grid right of the "X" caption; one line of text in it.
constexpr int kBoxX = 140, kBoxY = 2;
constexpr int kTextX = 150, kTextY = 8;

// What the pointer is over comes first (an outlined cell, a block kind); then the line told last,
// the check's summary or the save's, while it is shown, which the tooltip of the button that
// asked for it would otherwise hide; then a button's tooltip; then the keys.
const char* LegendLine(unsigned& colour) {
  const EditorHover& hover = EditorVisit.Hover;
  const EditorCheck& check = EditorVisit.Check;
  const EditorTextTable& t = EditorTexts;
  colour = GfxColour(255, 243, 222);
  if (hover.Cell >= 0 && check.Shown && check.Findings.Cell[hover.Cell] != FindingNone) {
    colour = FindingColour(check.Findings.Cell[hover.Cell]);
    return t.FindingLine[check.Findings.Cell[hover.Cell]];
  }
  if (hover.HasKind) {
    if (hover.Locked) return t.LockedLine[hover.Kind];
    if (hover.Kind >= 0 && hover.Kind <= kLastBlockKind) return t.KindLine[hover.Kind];
    return t.UnknownLine;
  }
  if (EditorVisit.Saved.Shown) {
    colour = GfxColour(140, 230, 140);
    return EditorVisit.Saved.Line;
  }
  if (check.Shown) {
    colour = check.LineColour;
    return check.Line;
  }
  if (hover.Button >= 0) return t.ButtonLine[hover.Button];
  colour = GfxColour(248, 198, 94);
  return t.HintLine;
}

}  // namespace

void NoteHoveredPaletteKind(int kind, bool locked) {
  EditorHover& hover = EditorVisit.Hover;
  hover.HasKind = 1;
  hover.Kind = kind;
  hover.Locked = locked && kind >= 0 && kind < kPaletteKinds ? 1 : 0;
}

void NoteHoveredCell(int cell) {
  EditorHover& hover = EditorVisit.Hover;
  const int32_t value = StageRecord.Grid[cell];
  hover.Cell = cell;
  hover.HasKind = value != -1;
  hover.Kind = value;
}

void NoteHoveredButton(int button) { EditorVisit.Hover.Button = button; }

void DrawLegend() {
  unsigned colour = 0;
  const char* line = LegendLine(colour);
  GfxDrawImage(kBoxX, kBoxY, Assets.ImgEditorLegend, 1);
  GfxDrawText(kTextX, kTextY, line, colour, 0);
}

#include <cstdio>
#include <cstring>

#include "data/stage_check.h"
#include "data/stage_record.h"
#include "editor/editor_parts.h"
#include "editor/editor_texts.h"
#include "editor/editor_visit.h"
#include "platform/kit.h"
#include "shell/assets.h"

namespace {

// A line without numbers to show: its slot is always terminated within kEditorLineBytes.
void CopyLine(const char* text, char* line) {
  const size_t length = strnlen(text, kEditorLineBytes - 1);
  std::memcpy(line, text, length);
  line[length] = '\0';
}

// The summary names the most serious finding.
void WriteSummary(EditorCheck& check) {
  const StageFindings& f = check.Findings;
  const EditorTextTable& t = EditorTexts;
  char* line = check.Line;
  const size_t size = sizeof check.Line;
  if (StageUnclearable(f)) {
    std::snprintf(line, size, t.CheckFormat[CheckUnclearable], f.NeverClears, f.Unreachable);
    check.LineColour = GfxColour(255, 110, 100);
  } else if (f.Traps > 0) {
    std::snprintf(line, size, t.CheckFormat[CheckTraps], f.Traps);
    check.LineColour = GfxColour(248, 198, 94);
  } else if (f.BlocksToClear == 0) {
    CopyLine(t.CheckFormat[CheckNothingToBreak], line);
    check.LineColour = GfxColour(248, 198, 94);
  } else {
    CopyLine(t.CheckFormat[CheckSound], line);
    check.LineColour = GfxColour(140, 230, 140);
  }
}

}  // namespace

bool CheckStage() {
  EditorCheck& check = EditorVisit.Check;
  FindStageFaults(StageRecord, check.Findings);
  check.Checked = EditedPartOf(StageRecord);
  check.Shown = 1;
  WriteSummary(check);
  return StageUnclearable(check.Findings);
}

bool ConfirmSave() {
  StageFindings findings;
  FindStageFaults(StageRecord, findings);
  if (!StageUnclearable(findings)) return true;
  CheckStage();  // the outlines show the player why
  return ShowQuestionBox(EditorTexts.SaveQuestion, EditorTexts.SaveQuestionCaption) == 1;
}

// The outlines belong to the stage that was checked: any change of it takes them away.
void DrawStageFindings() {
  EditorCheck& check = EditorVisit.Check;
  if (check.Shown && !SameEdit(EditedPartOf(StageRecord), check.Checked)) check.Shown = 0;
  if (!check.Shown) return;
  for (int cell = 0; cell < kGridCells; ++cell) {
    const int finding = check.Findings.Cell[cell];
    if (finding == FindingNone) continue;
    GfxDrawImage(kCellSize + kCellSize * (cell / kGridRows), kCellSize + kCellSize * (cell % kGridRows),
                 Assets.SheetEditorMark[finding], 1);
  }
}

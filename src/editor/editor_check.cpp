#include <cstdio>
#include <cstring>

#include "data/stage_check.h"
#include "core/stage_files.h"
#include "data/stage_record.h"
#include "editor/editor_parts.h"
#include "editor/editor_texts.h"
#include "editor/editor_visit.h"
#include "platform/kit.h"
#include "core/assets.h"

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
  if (f.NeverClears > 0 && f.Unreachable > 0) {
    std::snprintf(line, size, t.CheckFormat[CheckUnclearable], f.NeverClears, f.Unreachable);
    check.LineColour = FindingColour(FindingUnreachable);
  } else if (StageUnclearable(f)) {
    const bool neverClears = f.NeverClears > 0;
    std::snprintf(line, size, t.CheckFormat[neverClears ? CheckNeverClears : CheckUnreachable],
                  neverClears ? f.NeverClears : f.Unreachable);
    check.LineColour = FindingColour(FindingUnreachable);
  } else if (f.Traps > 0) {
    std::snprintf(line, size, t.CheckFormat[CheckTraps], f.Traps);
    check.LineColour = FindingColour(FindingTrap);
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

void SaveStageAskingFirst() {
  StageFindings findings;
  FindStageFaults(StageRecord, findings);
  if (!StageUnclearable(findings)) {
    StageFileDialog(0);
    return;
  }
  CheckStage();  // the outlines show the player why
  EditorVisit.Check.SaveWaiting = 1;
}

// The question waits for the next frame, so that the outlines it speaks of are on the screen
// behind it.
void RunWaitingSave() {
  if (EditorVisit.Check.SaveWaiting == 0) return;
  EditorVisit.Check.SaveWaiting = 0;
  if (ShowQuestionBox(EditorTexts.SaveQuestion, EditorTexts.SaveQuestionCaption) == 1)
    StageFileDialog(0);
}

void ForgetStaleCheck() {
  EditorCheck& check = EditorVisit.Check;
  if (check.Shown && !SameEdit(EditedPartOf(StageRecord), check.Checked)) check.Shown = 0;
}

void DrawFinding(int cell, int x, int y) {
  const EditorCheck& check = EditorVisit.Check;
  const int finding = check.Findings.Cell[cell];
  if (check.Shown && finding != FindingNone) GfxDrawImage(x, y, Assets.SheetEditorMark[finding], 1);
}

unsigned FindingColour(int finding) {
  return finding == FindingTrap ? GfxColour(214, 168, 255) : GfxColour(255, 110, 100);
}

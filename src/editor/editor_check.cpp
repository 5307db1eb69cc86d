#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/stage_check.h"
#include "core/file_dialog_state.h"
#include "core/stage_files.h"
#include "data/stage_record.h"
#include "editor/editor_parts.h"
#include "editor/editor_texts.h"
#include "editor/editor_visit.h"
#include "language/cp932.h"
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

// The legend box leaves its text 668 pixels.
constexpr int kLegendTextWidth = 668;

// The name of the file path ends in.
const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// The length of the text's first `length` bytes without their last character, which starts at
// `from` or later.
size_t WithoutLastCharacter(const char* text, size_t from, size_t length) {
  size_t last = from;
  for (size_t i = from; i < length;) {
    last = i;
    i += IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < length ? 2 : 1;
  }
  return last;
}

// The table's "saved" words and the file's name; a name too long for the legend box is cut at a
// whole character and ends in "...".
void WriteSavedLine(char* line, size_t size) {
  const size_t room = std::min(size, static_cast<size_t>(kEditorLineBytes));  // with the zero
  char whole[kEditorLineBytes + kDialogPathSize];
  std::snprintf(whole, sizeof whole, "%s%s", EditorTexts.SavedWords,
                BaseName(FileDialogState.DialogPath));
  const size_t words = strnlen(EditorTexts.SavedWords, room - 1);
  auto fits = [&](size_t bytes) {
    return bytes + 1 <= room && GfxTextWidth(whole) <= kLegendTextWidth;
  };
  size_t length = std::strlen(whole);
  if (!fits(length)) {
    do {
      length = WithoutLastCharacter(whole, words, length);
      std::memcpy(whole + length, "...", 4);
    } while (length > words && !fits(length + 3));
  }
  std::snprintf(line, room, "%s", whole);
}

void NoteSaved() {
  EditorSaveNote& note = EditorVisit.Saved;
  note.Shown = 1;
  note.Saved = EditedPartOf(StageRecord);
  WriteSavedLine(note.Line, sizeof note.Line);
}

// The save dialog; a stage written is told in the legend box.
void SaveThroughDialog() {
  if (StageFileDialog(0)) NoteSaved();
}

}  // namespace

bool CheckStage() {
  EditorCheck& check = EditorVisit.Check;
  FindStageFaults(StageRecord, check.Findings);
  check.Checked = EditedPartOf(StageRecord);
  check.Shown = 1;
  WriteSummary(check);
  EditorVisit.Saved.Shown = 0;  // the newer line is told
  return StageUnclearable(check.Findings);
}

void SaveStageAskingFirst() {
  StageFindings findings;
  FindStageFaults(StageRecord, findings);
  if (!StageUnclearable(findings)) {
    SaveThroughDialog();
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
    SaveThroughDialog();
}

void ForgetStaleCheck() {
  EditorCheck& check = EditorVisit.Check;
  EditorSaveNote& saved = EditorVisit.Saved;
  if (check.Shown == 0 && saved.Shown == 0) return;
  const EditedStage now = EditedPartOf(StageRecord);
  if (check.Shown && !SameEdit(now, check.Checked)) check.Shown = 0;
  if (saved.Shown && !SameEdit(now, saved.Saved)) saved.Shown = 0;
}

void DrawFinding(int cell, int x, int y) {
  const EditorCheck& check = EditorVisit.Check;
  const int finding = check.Findings.Cell[cell];
  if (check.Shown && finding != FindingNone) GfxDrawImage(x, y, Assets.SheetEditorMark[finding], 1);
}

unsigned FindingColour(int finding) {
  return finding == FindingTrap ? GfxColour(214, 168, 255) : GfxColour(255, 110, 100);
}

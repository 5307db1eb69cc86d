// The stage editor's texts: the legend line of every block kind, the added buttons' tooltips, the
// key hints, the stage check's lines, the line after a save and the question before saving a stage
// no play can clear.
// CP932, zero-terminated, in fixed slots, filled at start-up and at a change of language from
// content/texts/editor.txt, or editor.en.txt in English.
#pragma once

#include <string>
#include <string_view>

#include "data/stage_check.h"
#include "data/stage_record.h"
#include "language/language.h"

// A legend line fits the legend box: 84 half-width characters (a full-width one counts two).
constexpr int kEditorLineBytes = 85;
constexpr int kPaletteKinds = 144;
// The added buttons, in the order of their tiles in the tool sheet.
enum EditorButton : int {
  ButtonPen, ButtonFill, ButtonRectangle, ButtonMirror, ButtonUndo, ButtonRedo, ButtonCheck,
  ButtonTestPlay, kEditorButtons
};
// The stage check's summaries: with %d for the cells counted.
enum EditorCheckLine : int {
  CheckUnclearable,  // %d cells that never clear, %d blocks no ball reaches
  CheckNeverClears,  // %d cells that never clear
  CheckUnreachable,  // %d blocks no ball reaches
  CheckTraps,        // %d cells balls never come back from
  CheckNothingToBreak,
  CheckSound,
  kEditorCheckLines
};

// Lifetime: the whole run; read-only once LoadEditorTexts has run.
struct EditorTextTable {
  char KindLine[kLastBlockKind + 1][kEditorLineBytes];  // "No.12 name：what it does"
  char LockedLine[kPaletteKinds][kEditorLineBytes];      // a palette kind not yet unlocked
  char UnknownLine[kEditorLineBytes];                    // a grid value that names no kind
  char ButtonLine[kEditorButtons][kEditorLineBytes];
  char HintLine[kEditorLineBytes];
  char CheckFormat[kEditorCheckLines][kEditorLineBytes];
  char FindingLine[FindingTrap + 1][kEditorLineBytes];   // an outlined cell, by its finding
  char SavedWords[kEditorLineBytes];                     // "保存しました：", the file's name follows
  char SaveQuestionCaption[40];
  char SaveQuestion[2 * kEditorLineBytes];               // two lines
};

extern EditorTextTable EditorTexts;

// Fills the table from the UTF-8 source in `language`. Returns the problems found, one a line;
// "" when none.
std::string LoadEditorTexts(std::string_view source, int language = LanguageJapanese);
// Fills the table from the source compiled into the game, in the chosen language.
std::string LoadEditorTexts();

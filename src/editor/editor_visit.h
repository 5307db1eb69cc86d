// The state of one visit of the stage editor beside EditorState: the undo history, the stage check
// shown on the grid, what the pointer is over for the legend, the rectangle being drawn, and what
// a test play puts back when it returns.
#pragma once

#include <cstdint>

#include "core/file_dialog_state.h"
#include "data/stage_check.h"
#include "data/stage_record.h"

// The part of the stage the editor changes: the grid and the two settings. The mark belongs to the
// files (a save sets it, an open brings it) and is no edit.
struct EditedStage {
  int32_t Grid[kGridCells];
  int32_t BarHalfWidth;
  int32_t BallSteps;
};

EditedStage EditedPartOf(const StageRecordLayout& stage);
void PutEditedPart(const EditedStage& edited, StageRecordLayout& stage);
bool SameEdit(const EditedStage& a, const EditedStage& b);

constexpr int kUndoSteps = 128;

// A ring of stages: Slot[Current] is the stage as last recorded, the UndoSteps slots before it
// the earlier ones, the RedoSteps slots after it those undone since. A new step drops the redo
// steps and, once the ring is full, the oldest undo step.
struct EditorHistory {
  EditedStage Slot[kUndoSteps + 1];
  int Current = 0;
  int UndoSteps = 0;
  int RedoSteps = 0;
};

// The last stage check, shown until the stage changes.
struct EditorCheck {
  int Shown = 0;
  StageFindings Findings;
  EditedStage Checked;       // the stage the findings belong to
  char Line[128] = {};       // the summary, CP932
  unsigned LineColour = 0;
  int SaveWaiting = 0;       // 1 from a save of a stage no play can clear to the question
};

// The line told after the stage was written to a file: shown like the check's summary until the
// stage changes or is checked again.
struct EditorSaveNote {
  int Shown = 0;
  EditedStage Saved;    // the stage as written
  char Line[128] = {};  // the table's "saved" words and the file's name, CP932
};

// A rectangle being drawn: from the press on AnchorCell to the cell the pointer was last over.
struct EditorRectangle {
  int Active = 0;
  int Buttons = 0;  // the buttons held at the press: bit 0 left, bit 1 right
  int AnchorCell = 0, CornerCell = 0;
};

// What the pointer is over this frame, for the legend.
struct EditorHover {
  int HasKind = 0;
  int Kind = 0;        // a palette kind, or a grid value (any but -1)
  int Locked = 0;      // 1 for a palette kind not yet unlocked
  int Cell = -1;       // the grid cell, or -1
  int Button = -1;     // one of the editor's added buttons, or -1
};

// What a test play changes that the editor puts back on its return: the stage (the play breaks
// its blocks and moves its settings), the dialogs' last path (a screenshot in play sets it), and
// what a stage-file play records for the menus.
struct EditorTestPlaySnapshot {
  int Returning = 0;  // 1 from the return to the editor until its fade-in is over
  StageRecordLayout Stage;
  FileDialogStateRecord Dialogs;
  int FilePlayFlag = 0;
  int TopScore = 0;
  int StageFileBestScore = 0;
  int LastPlayResult = 0;
};

// Lifetime: one visit of the editor, its test plays included. Reset by the entry of a visit from
// the menus (EnterEditor); a test play leaves it as it is.
struct EditorVisitState {
  EditorHistory History;
  EditorCheck Check;
  EditorSaveNote Saved;
  EditorRectangle Rectangle;
  EditorHover Hover;
  int ButtonsBefore = 0;  // the mouse buttons of the last frame
  EditorTestPlaySnapshot TestPlay;
};

extern EditorVisitState EditorVisit;

// Puts the visit state back to its start (the history then holds the stage as it is now).
void ResetEditorVisit();

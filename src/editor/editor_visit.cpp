/*
 * Moves the edited part of a stage (grid and the two settings) between a stage record and an
 * EditedStage, compares two edits, and puts the visit state back to its start. The history, the
 * check and the save note keep EditedStage copies, and SameEdit tells whether the stage has
 * changed since one of them.
 */
#include "editor/editor_visit.h"

#include <algorithm>
#include <iterator>

EditorVisitState EditorVisit;

EditedStage EditedPartOf(const StageRecordLayout& stage) {
  EditedStage edited;
  std::copy(std::begin(stage.Grid), std::end(stage.Grid), std::begin(edited.Grid));
  edited.BarHalfWidth = stage.BarHalfWidth;
  edited.BallSteps = stage.BallSteps;
  return edited;
}

void PutEditedPart(const EditedStage& edited, StageRecordLayout& stage) {
  std::copy(std::begin(edited.Grid), std::end(edited.Grid), std::begin(stage.Grid));
  stage.BarHalfWidth = edited.BarHalfWidth;
  stage.BallSteps = edited.BallSteps;
}

bool SameEdit(const EditedStage& a, const EditedStage& b) {
  return a.BarHalfWidth == b.BarHalfWidth && a.BallSteps == b.BallSteps &&
         std::equal(std::begin(a.Grid), std::end(a.Grid), std::begin(b.Grid));
}

void ResetEditorVisit() {
  // The history alone is a few hundred kilobytes: copy from a static rather than a temporary.
  static const EditorVisitState kFresh{};
  EditorVisit = kFresh;
  // kFresh leaves Current at 0, so slot 0 becomes the stage as the visit opens it, the base the
  // first undo step returns to.
  EditorVisit.History.Slot[0] = EditedPartOf(StageRecord);
}

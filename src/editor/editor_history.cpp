/*
 * Keeps the undo ring in EditorVisit.History: kSlots slots, one more than kUndoSteps, so the
 * current stage and every undoable step fit. Current is the slot that matches the stage, and
 * UndoSteps and RedoSteps count the slots reachable behind it and ahead of it.
 */
#include "editor/editor_history.h"

#include "data/stage_record.h"
#include "editor/editor_visit.h"
#include "platform/kit.h"

namespace {

constexpr int kSlots = kUndoSteps + 1;

// Adding kSlots keeps a step of -1 from slot 0 non-negative before the %, so slot 0 goes back to
// kSlots - 1.
int Step(int slot, int by) { return (slot + by + kSlots) % kSlots; }

bool ButtonHeld() { return (InMouseButtons() & 3) != 0; }

void PutSlot(int slot) {
  EditorHistory& h = EditorVisit.History;
  h.Current = slot;
  PutEditedPart(h.Slot[slot], StageRecord);
}

}  // namespace

void RecordHistoryStep() {
  EditorHistory& h = EditorVisit.History;
  if (ButtonHeld()) return;  // a stroke or a held button is one step: wait for its end
  const EditedStage now = EditedPartOf(StageRecord);
  if (SameEdit(now, h.Slot[h.Current])) return;
  h.Current = Step(h.Current, 1);
  h.Slot[h.Current] = now;
  if (h.UndoSteps < kUndoSteps) h.UndoSteps += 1;
  h.RedoSteps = 0;
}

bool UndoEdit() {
  EditorHistory& h = EditorVisit.History;
  if (h.UndoSteps == 0 || ButtonHeld()) return false;
  h.UndoSteps -= 1;
  h.RedoSteps += 1;
  PutSlot(Step(h.Current, -1));
  return true;
}

bool RedoEdit() {
  EditorHistory& h = EditorVisit.History;
  if (h.RedoSteps == 0 || ButtonHeld()) return false;
  h.RedoSteps -= 1;
  h.UndoSteps += 1;
  PutSlot(Step(h.Current, 1));
  return true;
}

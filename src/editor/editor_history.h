// Undo and redo of the editor: every change of the grid or the stage settings made between two
// moments with no mouse button held is one step (a stroke from press to release, a fill, a
// rectangle, a clear, a file opened, a click or a hold of a setting button). The history is a
// fixed ring of whole stages, so recording a step allocates nothing.
#pragma once

// At the end of an editor frame: with no mouse button held, records the stage as a new step when
// it differs from the one last recorded (dropping what was undone, and the oldest step once the
// ring is full).
void RecordHistoryStep();
// Puts back the stage one step earlier or later; false when there is none, or while a mouse
// button is held (in the middle of a step).
bool UndoEdit();
bool RedoEdit();

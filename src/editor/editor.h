// The stage editor: the player lays out a stage on the StageRecord in place, sets its bar
// half-width and ball speed, and opens and saves it as a stage file. Beside the tools it offers
// undo and redo, a fill and a rectangle tool, mirror painting, a legend of the block kinds, a
// stage check and a test play of the stage as it stands.
#pragma once

// Lifetime: the whole run. Starts at zero and keeps its values from one visit of the editor to the
// next. Reset with `Editor = EditorState{};`.
struct EditorState {
  int EditorSelectedKind = 0;  // the kind that placing puts down (a palette kind, 0..143)
  int EditorPage = 0;          // palette page, 0 or 1
  int EditorMode = 0;          // EditorModePlace, EditorModeOverwrite or EditorModeErase
  int EditorMouseX = 0;        // the mouse, read once per frame
  int EditorMouseY = 0;
  int ClickLatch = 0;          // 1 once ClickReleased has seen the left button down
  int EditorDrawTool = 0;      // how the mode is applied: DrawToolPen, DrawToolFill...
  int EditorMirror = 0;        // 1: every change is made on the mirrored column too
};

enum EditorModeValue : int { EditorModePlace = 0, EditorModeOverwrite = 1, EditorModeErase = 2 };
// The pen paints every cell the pointer passes with a button held; the fill changes the cells that
// hold the same value as the pressed one and join it side by side; the rectangle changes the cells
// between the pressed and the released one.
enum EditorDrawToolValue : int { DrawToolPen = 0, DrawToolFill = 1, DrawToolRectangle = 2 };

extern EditorState Editor;

// The editor's frame routine, once per frame while the scene is SceneEditor.
void RunEditor();
// The editor's entry action, run by the shell on every pass of the editor's fade-in: a visit from
// the menus starts from an empty stage (half-width 60, 3 ball steps) with no history; the return
// from a test play puts the editor back as it was when the play started.
void EnterEditor();
// The click detector of every click control: true on the frame the left button is released after
// it was seen down here (playing the click sound). Called only while the pointer is over a control.
bool ClickReleased();

// The stage editor: the player lays out a stage on the StageRecord in place, sets its bar
// half-width and ball speed, and opens and saves it as a stage file.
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
};

enum EditorModeValue : int { EditorModePlace = 0, EditorModeOverwrite = 1, EditorModeErase = 2 };

extern EditorState Editor;

// The editor's frame routine, once per frame while the scene is SceneEditor.
void RunEditor();
// The click detector of every click control: true on the frame the left button is released after
// it was seen down here (playing the click sound). Called only while the pointer is over a control.
bool ClickReleased();

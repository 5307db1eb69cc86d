#include "editor/editor.h"

#include <iterator>

#include "editor/editor_history.h"
#include "editor/editor_parts.h"
#include "editor/editor_visit.h"
#include "platform/kit.h"
#include "play/unknown_block.h"
#include "core/assets.h"
#include "core/shell_state.h"

EditorState Editor;

bool EditorHovered(int x, int y, int width, int height) {
  return Editor.EditorMouseX >= x && Editor.EditorMouseX < x + width && Editor.EditorMouseY >= y &&
         Editor.EditorMouseY < y + height;
}

bool HoverCell(int x, int y) {
  if (!EditorHovered(x, y, kCellSize, kCellSize)) return false;
  GfxDrawImage(x, y, Assets.ImgTaku01, 1);
  return true;
}

void DrawKindNumber(int kind, int x, int y) {
  GfxDrawTextF(x + 2, y + 18, GfxColour(0, 0, 0), "%d", kind);
  GfxDrawTextF(x + 1, y + 17, GfxColour(255, 255, 255), "%d", kind);
}

void DrawBlockKind(int kind, int x, int y) {
  if (kind >= 0 && kind < static_cast<int>(std::size(Assets.SheetBlock))) {
    GfxDrawImage(x, y, Assets.SheetBlock[kind], 1);
    DrawKindNumber(kind, x, y);
  } else {
    DrawUnknownBlock(x + kCellSize / 2, y + kCellSize / 2, 1.0f);
  }
}

namespace {

// X returns to the main menu; nothing is saved on the way out. Once a test play is asked for, the
// way out is the play.
void LeaveOnX() {
  if (!KeyPressed(KeyX) || TestPlayStarting()) return;
  SndPlay(Assets.SndSE[kSoundConfirm], 1, 1);
  RequestScene(SceneMainMenu, kMainMenuMusic);
  InShowCursor(0);
}

}  // namespace

// The specified steps first, in their order (the grid also draws the check's outlines); the added
// controls and the legend come after the grid and before leaving. A frame ends by recording the
// undo step it may have finished.
void RunEditor() {
  SettleTestPlayReturn();
  RunWaitingSave();
  EditorVisit.Hover = EditorHover{};
  GfxDrawImage(0, 0, Assets.ImgStageBack[0], 1);
  InMousePos(&Editor.EditorMouseX, &Editor.EditorMouseY);
  RunPalette();
  RunToolButtons();
  RunBallSpeedButtons();
  RunBarWidthButtons();
  ForgetStaleCheck();
  RunGrid();
  RunAddedControls();
  DrawLegend();
  LeaveOnX();
  RecordHistoryStep();
  if (TestPlayStarting()) KeepTestPlaySnapshot();
  EditorVisit.ButtonsBefore = InMouseButtons();
}

/*
 * Draws the editor's six tool buttons and acts on a click released over one of them.
 * RunToolButtons, called once a frame, first draws the marker on the row given by the current
 * EditorMode value, then draws the same highlight on whichever button the pointer is over and
 * hands a released click there to Press. Press either sets the mode, empties the grid, opens the
 * stage file dialog or starts a save that may ask first.
 */
#include <algorithm>
#include <iterator>

#include "core/stage_files.h"
#include "data/stage_record.h"
#include "editor/editor.h"
#include "editor/editor_parts.h"
#include "platform/kit.h"
#include "core/assets.h"

namespace {

// Six 128 x 32 buttons stacked from (864, 512); the first three are the tools, and the marker sits
// on the current one.
constexpr int kToolX = 864, kToolY = 512, kToolWidth = 128;

// The order is the buttons' order from top to bottom: a button's row is its value, and the
// marker's row is the mode's value, so the first three must keep the order of the modes.
enum ToolButton { ButtonPlace, ButtonOverwrite, ButtonErase, ButtonClear, ButtonOpen, ButtonSave,
                  kToolButtons };

void Press(int button) {
  switch (button) {
    case ButtonPlace: Editor.EditorMode = EditorModePlace; break;
    case ButtonOverwrite: Editor.EditorMode = EditorModeOverwrite; break;
    case ButtonErase: Editor.EditorMode = EditorModeErase; break;
    // Every grid cell becomes -1, the value that names no block.
    case ButtonClear: std::fill(std::begin(StageRecord.Grid), std::end(StageRecord.Grid), -1); break;
    case ButtonOpen: StageFileDialog(1); break;
    case ButtonSave: SaveStageAskingFirst(); break;
    default: break;
  }
}

}  // namespace

void RunToolButtons() {
  GfxDrawImage(kToolX, kToolY + kCellSize * Editor.EditorMode, Assets.ImgTaku02, 1);
  for (int button = 0; button < kToolButtons; ++button) {
    const int y = kToolY + kCellSize * button;
    if (!EditorHovered(kToolX, y, kToolWidth, kCellSize)) continue;
    GfxDrawImage(kToolX, y, Assets.ImgTaku02, 1);
    // A click counts only when it is released while the pointer is still over this button.
    if (ClickReleased()) Press(button);
  }
}

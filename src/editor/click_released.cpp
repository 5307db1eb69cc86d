#include "editor/editor.h"
#include "platform/kit.h"
#include "core/assets.h"

// The latch is looked at only over a control, so a press begun elsewhere and released over a
// control fires it, and a press released off every control stays latched until the pointer next
// comes over one.
bool ClickReleased() {
  bool leftDown = (InMouseButtons() & 1) != 0;
  if (leftDown && Editor.ClickLatch == 0) Editor.ClickLatch = 1;
  if (!leftDown && Editor.ClickLatch == 1) {
    Editor.ClickLatch = 0;
    SndPlay(Assets.SndSE[kSoundEditorClick], 1, 1);
    return true;
  }
  return false;
}

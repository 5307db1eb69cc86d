#include "editor/editor.h"
#include "editor/editor_history.h"
#include "editor/editor_parts.h"
#include "editor/editor_texts.h"
#include "platform/kit.h"
#include "core/assets.h"
#include "core/shell_state.h"

namespace {

// Beside the tool buttons: the drawing tools and mirror painting to their left, undo, redo, the
// stage check and the test play to their right.
struct ButtonPlace {
  int x, y;
};
static_assert(sizeof Assets.SheetEditorTool / sizeof(int) == kEditorButtons);
constexpr ButtonPlace kButtonPlaces[kEditorButtons] = {
    {832, 512}, {832, 544}, {832, 576}, {832, 608},  // pen, fill, rectangle, mirror
    {992, 512}, {992, 544}, {992, 576}, {992, 608},  // undo, redo, check, test play
};

bool Chosen(int button) {
  if (button == ButtonMirror) return Editor.EditorMirror == 1;
  return button <= ButtonRectangle && Editor.EditorDrawTool == button;
}

void ToggleMirror() { Editor.EditorMirror = Editor.EditorMirror == 0 ? 1 : 0; }

void Press(int button) {
  switch (button) {
    case ButtonPen: Editor.EditorDrawTool = DrawToolPen; break;
    case ButtonFill: Editor.EditorDrawTool = DrawToolFill; break;
    case ButtonRectangle: Editor.EditorDrawTool = DrawToolRectangle; break;
    case ButtonMirror: ToggleMirror(); break;
    case ButtonUndo: UndoEdit(); break;
    case ButtonRedo: RedoEdit(); break;
    case ButtonCheck: CheckStage(); break;
    case ButtonTestPlay: StartTestPlay(); break;
    default: break;
  }
}

bool ControlDown() { return InKeyDown(KeyLControl) || InKeyDown(KeyRControl); }

// The keys: Ctrl+Z undo, Ctrl+Y redo, M mirror painting, C the stage check, P the test play. The
// keys that answer with a click do so only when they change something.
void RunKeys() {
  const int click = Assets.SndSE[kSoundEditorClick];
  if (ControlDown() && KeyPressed(KeyZ) && UndoEdit()) SndPlay(click, 1, 1);
  if (ControlDown() && KeyPressed(KeyY) && RedoEdit()) SndPlay(click, 1, 1);
  if (KeyPressed(KeyM)) {
    ToggleMirror();
    SndPlay(click, 1, 1);
  }
  if (KeyPressed(KeyC)) {
    CheckStage();
    SndPlay(click, 1, 1);
  }
  if (KeyPressed(KeyP)) StartTestPlay();
}

}  // namespace

void RunAddedControls() {
  for (int button = 0; button < kEditorButtons; ++button) {
    const ButtonPlace& at = kButtonPlaces[button];
    GfxDrawImage(at.x, at.y, Assets.SheetEditorTool[button], 1);
    if (Chosen(button)) GfxDrawImage(at.x, at.y, Assets.SheetEditorMark[MarkChosen], 1);
    if (!HoverCell(at.x, at.y)) continue;
    NoteHoveredButton(button);
    if (ClickReleased()) Press(button);
  }
  RunKeys();
}

#include "shell/game_reset.h"

#include "data/file_dialog_state.h"
#include "data/save_record.h"
#include "data/stage_record.h"
#include "editor/editor.h"
#include "play/bullet_pool.h"
#include "play/play_state.h"
#include "screens/logo_intro.h"
#include "shell/assets.h"
#include "shell/shell_state.h"

void ResetGameState() {
  Shell = ShellState{};
  Logo = LogoState{};
  SaveRecord = SaveRecordLayout{};
  StageRecord = StageRecordLayout{};
  FileDialogState = FileDialogStateRecord{};
  Editor = EditorState{};
  ResetAssetHandles();
  Play = PlayStateRecord{};
  Balls = BallSlots{};
  Board = BoardCells{};
  // The pool is megabytes: copy from a zeroed static rather than a temporary on the stack.
  static const BulletPoolArrays kEmptyBullets{};
  Bullets = kEmptyBullets;
  Emitters = EmitterCells{};
}

/*
 * Sets every run-long global of the shell, screens, editor, play, replays and settings back to a
 * default-constructed value. GameStartUp calls it before loading the save and settings files, so a
 * second run in one process starts exactly like a fresh one.
 */
#include "shell/game_reset.h"

#include "core/file_dialog_state.h"
#include "data/save_record.h"
#include "data/stage_record.h"
#include "play/bomb.h"
#include "editor/editor.h"
#include "editor/editor_visit.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "play/play_state.h"
#include "replay/replay_flow.h"
#include "screens/ending_roll.h"
#include "screens/logo_intro.h"
#include "screens/main_menu.h"
#include "screens/quest_board.h"
#include "screens/stage_select.h"
#include "settings/settings_record.h"
#include "core/assets.h"
#include "core/shell_state.h"

void ResetGameState() {
  Shell = ShellState{};
  Logo = LogoState{};
  Menu = MainMenuState{};
  StageSelect = StageSelectState{};
  Advisor = AdvisorState{};
  QuestBoard = QuestBoardState{};
  Ending = EndingState{};
  SaveRecord = SaveRecordLayout{};
  StageRecord = StageRecordLayout{};
  FileDialogState = FileDialogStateRecord{};
  Editor = EditorState{};
  ResetEditorVisit();
  // Asset handles go back through a call of their own rather than an assignment.
  ResetAssetHandles();
  Play = PlayStateRecord{};
  Balls = BallSlots{};
  Board = BoardCells{};
  // The pool is megabytes: copy from a zeroed static rather than a temporary on the stack.
  static const BulletPoolArrays kEmptyBullets{};
  Bullets = kEmptyBullets;
  // Runs after the pool is replaced, so it works on the zeroed pool.
  BulletHeadingsFromAngles();
  Emitters = EmitterCells{};
  Laser = LaserRecord{};
  Bomb = BombRecord{};
  ResetReplays();
  // Settings return to defaults too; LoadSettings in GameStartUp reads them in again afterwards.
  Settings = SettingsRecord{};
}

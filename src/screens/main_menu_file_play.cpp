// The main menu's stage-file item: the player picks a stage file in the open dialog and plays it
// with music 8, or picks a replay file and watches it. The stocks of balls, bombs and spare lives
// are copied first, for the play scene to put back afterwards, and the selected stage is put back
// by the shell on the return.
#include "core/file_dialog_state.h"
#include "data/save_record.h"
#include "core/stage_files.h"
#include "platform/kit.h"
#include "replay/replay_flow.h"
#include "screens/main_menu.h"
#include "core/assets.h"
#include "core/play_requests.h"
#include "core/shell_state.h"

namespace {

constexpr int kOpenStageFile = 1;

}  // namespace

void PlayStageFileFromMenu() {
  // The open accepts only a player's stage while FilePlayFlag says the main menu is asking.
  const int fileFlagBefore = Shell.FilePlayFlag;
  Shell.FilePlayFlag = 1;
  InShowCursor(1);
  const bool opened = StageFileDialog(kOpenStageFile);
  InShowCursor(0);
  Shell.FilePlayFlag = fileFlagBefore;
  // A replay chosen plays and returns here.
  if (FileDialogState.ChoseReplay) {
    WatchReplay(FileDialogState.DialogPath, SceneMainMenu, kMainMenuMusic);
    return;
  }
  // Cancelled, or refused with a message box that says why: the menu stays as it was.
  if (!opened) return;
  BeginStageFilePlay();
  RequestScene(ScenePlay, kStageFileMusic);
}

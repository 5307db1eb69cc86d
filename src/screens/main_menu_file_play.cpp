// The main menu's stage-file item: the player picks a stage file in the open dialog and plays it
// with music 8. The stocks of balls, bombs and spare lives are copied first, for the play scene
// to put back afterwards, and the selected stage is put back by the shell on the return.
#include "data/save_record.h"
#include "data/file_dialog_state.h"
#include "data/stage_files.h"
#include "platform/kit.h"
#include "replay/replay_flow.h"
#include "screens/main_menu.h"
#include "shell/shell_state.h"

namespace {

constexpr int kOpenStageFile = 1;

}  // namespace

void BeginStageFilePlay() {
  ShellState& s = Shell;
  s.StageIndexBeforeFilePlay = s.StageIndex;
  s.FilePlayFlag = 1;
  s.StageIndex = kStageFileIndex;
  s.BallStockBeforeFilePlay = SaveRecord.BallStock;
  s.BombsBeforeFilePlay = SaveRecord.Bombs;
  s.SpareLivesBeforeFilePlay = SaveRecord.SpareLives;
}

void PlayStageFileFromMenu() {
  ShellState& s = Shell;
  const int fileFlagBefore = s.FilePlayFlag;
  const int fadeBefore = s.FadeState;
  s.Scene = SceneError;
  BeginStageFilePlay();
  InShowCursor(1);
  // The open operation tells its three outcomes apart only through the shell: an accepted file
  // sets Scene back to the menu; a rejected one (unreadable, or a mark other than the player's)
  // leaves the error scene and also asks for a fade-out to it; a cancelled dialog changes
  // nothing. So a fade-out already running must not be there during the call.
  s.FadeState = 0;
  StageFileDialog(kOpenStageFile);
  InShowCursor(0);
  if (s.Scene == SceneError && s.FadeState != FadeOut) {
    // Cancelled, or a replay chosen: back to the menu as it was, rather than stranded on the
    // error screen; a replay then plays and returns here.
    s.Scene = SceneMainMenu;
    s.StageIndex = s.StageIndexBeforeFilePlay;
    s.FilePlayFlag = fileFlagBefore;
    s.FadeState = fadeBefore;
    if (FileDialogState.ChoseReplay)
      WatchReplay(FileDialogState.DialogPath, SceneMainMenu, kMainMenuMusic);
    return;
  }
  // Accepted: fade to the play. Rejected: the error scene stays, whatever is asked here.
  RequestScene(ScenePlay, kStageFileMusic);
}

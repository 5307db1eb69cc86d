// The test play: the stage as it stands is played as a stage file from the main menu is (stocks
// put back at the end, no experience), and the play goes back to the editor, which is then as it
// was when the play started: stage, history, tools, page and the dialogs' last path. What a
// stage-file play records for the menus (the top score, the stage-file slot's best score, the
// result the advisor comments on) is put back too.
#include <algorithm>
#include <iterator>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "editor/editor.h"
#include "editor/editor_parts.h"
#include "editor/editor_visit.h"
#include "platform/kit.h"
#include "play/play_state.h"
#include "core/play_requests.h"
#include "core/assets.h"
#include "core/shell_state.h"

namespace {

// The editor takes its start values on every pass of its fade-in; after a test play it takes
// the snapshot again on every one of those passes.
void PutBackAfterTestPlay() {
  const EditorTestPlaySnapshot& saved = EditorVisit.TestPlay;
  StageRecord = saved.Stage;
  FileDialogState = saved.Dialogs;
  SaveRecord.TopScore = saved.TopScore;
  SaveRecord.BestScore[kStageFileIndex] = saved.StageFileBestScore;
  Play.LastPlayResult = saved.LastPlayResult;
  Shell.StageIndex = Shell.StageIndexBeforeFilePlay;
  Shell.FilePlayFlag = saved.FilePlayFlag;
  Shell.FilePlayFromEditor = 0;
  EditorVisit.TestPlay.Returning = 1;
}

void StartNewStage() {
  std::fill(std::begin(StageRecord.Grid), std::end(StageRecord.Grid), -1);
  StageRecord.BarHalfWidth = 60;
  StageRecord.BallSteps = 3;
  ResetEditorVisit();
}

}  // namespace

void EnterEditor() {
  InShowCursor(1);
  if (Shell.FilePlayFromEditor == 1 || EditorVisit.TestPlay.Returning == 1)
    PutBackAfterTestPlay();
  else
    StartNewStage();
}

void SettleTestPlayReturn() {
  if (EditorVisit.TestPlay.Returning == 1 && Shell.FadeState != FadeIn)
    EditorVisit.TestPlay.Returning = 0;
}

bool TestPlayStarting() { return Shell.FilePlayFromEditor == 1 && Shell.FadeState == FadeOut; }

void KeepTestPlaySnapshot() {
  EditorTestPlaySnapshot& saved = EditorVisit.TestPlay;
  saved.Stage = StageRecord;
  saved.Dialogs = FileDialogState;
  saved.TopScore = SaveRecord.TopScore;
  saved.StageFileBestScore = SaveRecord.BestScore[kStageFileIndex];
  saved.LastPlayResult = Play.LastPlayResult;
}

void StartTestPlay() {
  if (Shell.FadeState != 0) return;
  SndPlay(Assets.SndSE[kSoundConfirm], 1, 1);
  EditorVisit.TestPlay.FilePlayFlag = Shell.FilePlayFlag;
  KeepTestPlaySnapshot();
  BeginStageFilePlay();
  Shell.FilePlayFromEditor = 1;
  RequestScene(ScenePlay, kStageFileMusic);
  InShowCursor(0);
}

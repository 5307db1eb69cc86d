/*
 * Starts a play right after start-up, either a built-in or quest stage chosen by index or a
 * player's stage read from a file beforehand. Reading is kept apart from starting, so a bad file
 * is refused before anything changes, and StartDirectPlay then uses what PrepareFilePlay stored.
 */
#include "runner/direct_play.h"

#include "data/save_record.h"
#include "platform/kit.h"
#include "core/assets.h"
#include "core/play_requests.h"
#include "core/stage_files.h"
#include "data/stage_marks.h"
#include "screens/main_menu.h"
#include "screens/stage_select.h"
#include "core/shell_state.h"

namespace {

void StartBuiltInPlay(int stageIndex) {
  Shell.StageIndex = stageIndex;
  Shell.FilePlayFlag = 0;
  RequestStagePlay(stageIndex);
}

void StartFilePlay(const StageRecordLayout& stage) {
  BeginStageFilePlay();
  StageRecord = stage;
  RequestScene(ScenePlay, kStageFileMusic);
}

}  // namespace

bool IsPlayableStageIndex(int stageIndex) {
  // There are two bands, 0..49 and 500..549; anything between them, such as 100, is refused.
  return (stageIndex >= 0 && stageIndex <= 49) || (stageIndex >= 500 && stageIndex <= 549);
}

bool PrepareFilePlay(const char* path, DirectPlay& play, std::string& error) {
  StageRecordLayout stage;
  // A file that reads but carries a different mark is refused just like one that does not read,
  // and `play` is left untouched on failure.
  if (ReadStageFile(path, stage) != StageFileRead::Read || stage.StageMark != kUserStageMark) {
    error = std::string("cannot play ") + path +
            ": not a readable stage file of 2212 bytes with the user-stage mark";
    return false;
  }
  play.kind = DirectPlay::File;
  play.stage = stage;
  return true;
}

void StartDirectPlay(const DirectPlay& play) {
  // A None play matches neither branch and starts nothing.
  if (play.kind == DirectPlay::BuiltIn) StartBuiltInPlay(play.stageIndex);
  if (play.kind == DirectPlay::File) StartFilePlay(play.stage);
}

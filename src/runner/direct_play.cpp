#include "runner/direct_play.h"

#include "data/save_record.h"
#include "platform/kit.h"
#include "play/stage_for_play.h"
#include "play/stage_marks_pending.h"
#include "shell/shell_state.h"

namespace {

constexpr int kStageFileIndex = 1000;
constexpr int kStageFileMusic = 8;

void StartBuiltInPlay(int stageIndex) {
  Shell.StageIndex = stageIndex;
  Shell.FilePlayFlag = 0;
  LightEnable(Shell.DirectionalLight, stageIndex >= 40 && stageIndex <= 49 ? 1 : 0);
  RequestScene(ScenePlay, StageSelectMusic(stageIndex));
}

void StartFilePlay(const StageRecordLayout& stage) {
  Shell.StageIndexBeforeFilePlay = Shell.StageIndex;
  Shell.FilePlayFlag = 1;
  Shell.StageIndex = kStageFileIndex;
  Shell.BallStockBeforeFilePlay = SaveRecord.BallStock;
  Shell.BombsBeforeFilePlay = SaveRecord.Bombs;
  Shell.SpareLivesBeforeFilePlay = SaveRecord.SpareLives;
  StageRecord = stage;
  RequestScene(ScenePlay, kStageFileMusic);
}

}  // namespace

bool IsPlayableStageIndex(int stageIndex) {
  return (stageIndex >= 0 && stageIndex <= 49) || (stageIndex >= 500 && stageIndex <= 549);
}

int StageSelectMusic(int stageIndex) {
  static constexpr int kBuiltInMusic[5] = {3, 4, 5, 6, 9};  // by tens of the stage index
  if (stageIndex >= 0 && stageIndex <= 49) return kBuiltInMusic[stageIndex / 10];
  return kStageFileMusic;  // quest stages
}

bool PrepareFilePlay(const char* path, DirectPlay& play, std::string& error) {
  const StageRecordLayout before = StageRecord;
  if (!ReadStageFile(path, kUserStageMark)) {
    error = std::string("cannot play ") + path +
            ": not a readable stage file of 2212 bytes with the user-stage mark";
    return false;
  }
  play.kind = DirectPlay::File;
  play.stage = StageRecord;
  StageRecord = before;
  return true;
}

void StartDirectPlay(const DirectPlay& play) {
  if (play.kind == DirectPlay::BuiltIn) StartBuiltInPlay(play.stageIndex);
  if (play.kind == DirectPlay::File) StartFilePlay(play.stage);
}

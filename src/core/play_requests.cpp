/*
 * Starts plays: a stage's group chooses the music and whether the directional light is on before
 * the play scene is asked for, and a stage-file play first keeps the stage select's index and the
 * save record's stocks.
 */
#include "core/play_requests.h"

#include "core/assets.h"
#include "core/shell_state.h"
#include "data/save_record.h"
#include "platform/kit.h"

namespace {

// The music of each group of stages, and whether the directional light shines.
struct StageMood {
  int bgm;
  int light;
};

StageMood MoodOf(int stageIndex) {
  // Quest stages from 500 up share the stage-file music.
  if (stageIndex >= kQuestStageBase) return {kStageFileMusic, 0};
  if (stageIndex >= 40) return {kLastStagesMusic, 1};
  // Stages 0..39 take one tune for each ten stages: stage 23 gives kFirstStagesMusic + 2.
  return {kFirstStagesMusic + stageIndex / 10, 0};
}

}  // namespace

void RequestStagePlay(int stageIndex) {
  const StageMood mood = MoodOf(stageIndex);
  // The light is set now, before the fade, and is switched off again for groups that do not use
  // it.
  LightEnable(Shell.DirectionalLight, mood.light);
  RequestScene(ScenePlay, mood.bgm);
}

void BeginStageFilePlay() {
  ShellState& s = Shell;
  s.StageIndexBeforeFilePlay = s.StageIndex;
  s.FilePlayFlag = 1;
  s.StageIndex = kStageFileIndex;
  s.BallStockBeforeFilePlay = SaveRecord.BallStock;
  s.BombsBeforeFilePlay = SaveRecord.Bombs;
  s.SpareLivesBeforeFilePlay = SaveRecord.SpareLives;
}

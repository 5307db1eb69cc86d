/*
 * Ends a play and moves between screens. RunEndChecks turns an end state into a result screen,
 * writes what a clear or a game over leaves in SaveRecord, and once the jingle is over requests
 * the next scene. EndState steps from 1 to 2 and from 3 to 4 on the pass it is first seen, so each
 * result screen is started only once. Quest stage indices are handed back as negative numbers
 * before the menus see them. The level-up popup and the last-life warning each keep a small fade
 * state in Play, shared by a draw function and a step function.
 */
#include "play/results.h"

#include "data/save_record.h"
#include "platform/kit.h"
#include "play/play_state.h"
#include "quests/quest_table.h"
#include "core/assets.h"
#include "core/shell_state.h"
#include "base/wrap_int.h"

// clang-format off: ten levels a row, 0..9 to 90..98
const int LevelThreshold[kTopLevel + 1] = {
    0,       120,     300,     600,     1100,    1700,    2300,    2800,    3300,    4000,
    4700,    5700,    6700,    7900,    9000,    10000,   12000,   14000,   16000,   18500,
    21000,   24000,   27000,   30000,   34000,   38000,   43000,   48000,   54000,   60000,
    66000,   72000,   78000,   84000,   90500,   97000,   104000,  111000,  118000,  125000,
    132000,  139000,  147000,  155000,  163000,  171000,  180000,  189000,  198000,  207000,
    216000,  225000,  234000,  240000,  250000,  260000,  270000,  280000,  290000,  300000,
    310000,  320000,  330000,  340000,  350000,  360000,  370000,  380000,  390000,  400000,
    411000,  422000,  433000,  444000,  455000,  466000,  477000,  488000,  499000,  510000,
    530000,  550000,  570000,  590000,  610000,  630000,  650000,  670000,  690000,  710000,
    740000,  770000,  790000,  820000,  850000,  880000,  910000,  950000,  99999999,
};
// clang-format on

namespace {

// CheckLevelUp clamps Experience to this before it compares it with any threshold.
constexpr int kExperienceLimit = 99999999;

// Quest stages (500..999) are handed back to the stage select as -1, -2, ...
void HandBackQuestStageIndex() {
  // 500 becomes -1, 501 becomes -2 and 999 becomes -500; any other index, including one already
  // handed back, is left as it is, so a second call changes nothing.
  if (Shell.StageIndex >= 500 && Shell.StageIndex <= 999) Shell.StageIndex = 499 - Shell.StageIndex;
}

// A stage file played from the main menu leaves these stocks as they were before it.
void RestoreStocksBeforeFilePlay() {
  SaveRecord.BallStock = Shell.BallStockBeforeFilePlay;
  SaveRecord.Bombs = Shell.BombsBeforeFilePlay;
  SaveRecord.SpareLives = Shell.SpareLivesBeforeFilePlay;
}

// Fades back to the stage select, or after a stage-file play to the main menu (or to the editor,
// for its test play).
void LeaveToMenus() {
  // An ordinary stage keeps the stocks the play wrote; only the stage-file paths restore them,
  // after the scene request.
  if (Shell.FilePlayFlag == 0) {
    RequestScene(SceneStageSelect, kStageSelectMusic);
  } else {
    if (Shell.FilePlayFromEditor == 1)
      RequestScene(SceneEditor, kEditorMusic);
    else
      RequestScene(SceneMainMenu, kMainMenuMusic);
    RestoreStocksBeforeFilePlay();
  }
}

void QuitStage() {
  SaveRecordLayout& s = SaveRecord;
  // Quitting puts back the five values saved at entry, so a quit stage gains or loses no balls,
  // level, experience, bombs or quests; Lives and SpareLives are not among them.
  s.BallStock = Play.BallStockAtEntry;
  s.Level = Play.LevelAtEntry;
  s.Experience = Play.ExperienceAtEntry;
  s.Bombs = Play.BombsAtEntry;
  s.QuestsOpen = Play.QuestsOpenAtEntry;
  Play.PlayPhase = PhaseIdle;
  // Space on the same pass has already unpaused; the quit wins, so nothing moves in the fade-out.
  Play.Paused = 1;
  // The index is handed back before LeaveToMenus, so the stage select sees a quest stage as
  // negative.
  HandBackQuestStageIndex();
  LeaveToMenus();
}

// A result screen ends with its jingle; one that failed to load ends after a fixed time.
bool JingleOver(int sound) {
  // A negative handle means the jingle never loaded; because the counter is raised before this
  // check, the screen ends on its 120th pass.
  if (sound < 0) return Play.ResultScreenFrames >= kMissingJingleFrames;
  return SndIsPlaying(sound) == 0;
}

void StartResultScreen(int jingle, int endState, int result) {
  MusicStop();
  SndPlay(jingle, 1, 1);
  // EndState moves on to the screen state here, so the start branch in RunEndChecks cannot run
  // again for the same result.
  Play.EndState = endState;
  Play.LastPlayResult = result;
  Play.ResultScreenFrames = 0;
}

void RecordClear() {
  SaveRecordLayout& s = SaveRecord;
  const int index = Shell.StageIndex;
  // The quest target is compared with the raw index, before it is handed back, so a clear-stage
  // quest on stage 500 matches StageIndex 500.
  if (QuestTargetStage(s.ActiveQuest) == index) s.QuestStageCleared = 1;
  // Balls still on screen at the clear go back into the stock.
  s.BallStock = WrapAdd(s.BallStock, Play.BallsOnScreen);
  // Best scores are kept at the raw index, so quest stage 500 uses slot 500, which
  // BestScoreOfStage later reaches from -1.
  if (index >= 0 && index <= kStageFileIndex && Play.StageScore > s.BestScore[index])
    s.BestScore[index] = Play.StageScore;
  if (Play.StageScore > s.TopScore) s.TopScore = Play.StageScore;
  // Opens the next stage: clearing stage 4 opens stage 5, and index -1 opens stage 0; a stage-file
  // play opens nothing.
  if (index >= -1 && index < 500 && Shell.FilePlayFlag == 0) s.StageOpen[index + 1] = 1;
  HandBackQuestStageIndex();
}

void RunClearScreen() {
  GfxDrawImage(0, 0, Assets.ImgKuria02, 1);
  Play.ResultScreenFrames += 1;
  // The picture is drawn and the counter raised on every pass; the scene changes only once the
  // jingle is over.
  if (!JingleOver(Assets.SndSE[kSoundClearJingle])) return;
  Play.PlayPhase = PhaseIdle;
  // Quest stages are already negative here, so only an ordinary play of stage 49, the last
  // built-in file, goes on to the ending.
  if (Shell.FilePlayFlag == 0 && Shell.StageIndex == 49)
    RequestScene(SceneEnding, kKeepMusic);  // the ending roll keeps the current music
  else
    LeaveToMenus();
}

void RunGameOverScreen() {
  GfxDrawImage(0, 0, Assets.ImgKuria01, 1);
  Play.ResultScreenFrames += 1;
  if (!JingleOver(Assets.SndSE[kSoundGameOverJingle])) return;
  // Game over refills Lives to 5 and BallStock to 20; after a stage-file play, LeaveToMenus then
  // puts back the stocks saved before it.
  SaveRecord.Lives = 5;
  SaveRecord.BallStock = 20;
  Play.PlayPhase = PhaseIdle;
  LeaveToMenus();
}

// No life left beside the one in play.
bool OnLastLife() { return SaveRecord.Lives == 1 && SaveRecord.SpareLives == 0; }

}  // namespace

int BestScoreOfStage(int stageIndex) {
  // Example: -1, a handed-back stage 500, reads slot 500; -k reads slot 499 + k only while that
  // slot is at most kStageFileIndex.
  if (stageIndex >= 0) return stageIndex <= kStageFileIndex ? SaveRecord.BestScore[stageIndex] : 0;
  return stageIndex >= 499 - kStageFileIndex ? SaveRecord.BestScore[499 - stageIndex] : 0;
}

void RunPauseStep() {
  GfxDrawImageRotated(512, 384, 1.0, 0.0, Assets.ImgKuria03, 1, 0);
  // Both keys can arrive on one pass: Space clears Paused first, then Return quits, and QuitStage
  // sets Paused again.
  if (KeyPressed(KeySpace)) Play.Paused = 0;
  if (KeyPressed(KeyReturn)) QuitStage();
}

void RunEndChecks() {
  // Out of balls means no stock and none on screen; it starts game over only while nothing else
  // has ended the play, so a clear already set wins.
  if (SaveRecord.BallStock <= 0 && Play.BallsOnScreen <= 0 && Play.EndState == 0) Play.EndState = 3;
  // The checks run in order, so a start and its screen run on the same pass: 1 becomes 2 and
  // RunClearScreen draws its first frame at once.
  if (Play.EndState == 1) {
    StartResultScreen(Assets.SndSE[kSoundClearJingle], 2, 1);
    // RecordClear runs after the screen has started and hands back the index only after the clear
    // is written.
    RecordClear();
  }
  if (Play.EndState == 2) RunClearScreen();
  if (Play.EndState == 3) {
    StartResultScreen(Assets.SndSE[kSoundGameOverJingle], 4, 2);
    HandBackQuestStageIndex();
  }
  if (Play.EndState == 4) RunGameOverScreen();
}

void CheckLevelUp() {
  SaveRecordLayout& s = SaveRecord;
  if (s.Experience > kExperienceLimit) s.Experience = kExperienceLimit;
  // One level per call, and only while no popup shows and the play is still on: at Level 1 with
  // 300 experience, threshold 120 is met and Level becomes 2, and the next threshold, 300, waits
  // until the popup has faded.
  if (s.Level >= 0 && s.Level < kTopLevel && s.Experience >= LevelThreshold[s.Level] &&
      Play.LevelUpPopup == 0 && Play.EndState == 0) {
    s.Level += 1;
    // QuestsOpen stops at kQuestCount, while the two bombs are still added.
    if (s.QuestsOpen < kQuestCount) s.QuestsOpen += 1;
    s.Bombs = WrapAdd(s.Bombs, 2);
    Play.LevelUpPopup = 1;
    Play.LevelUpPopupY = 370;
    Play.LevelUpPopupAlpha = 255;
    SndPlay(Assets.SndSE[kSoundLevelUp], 1, 1);
  }
}

void DrawLevelUpPopup() {
  if (Play.LevelUpPopup != 1) return;
  GfxSetBlend(1, Play.LevelUpPopupAlpha);
  GfxDrawImage(928, Play.LevelUpPopupY, Assets.ImgLogo[kLogoLevelUp], 1);
  GfxSetBlend(0, 0);
}

void RaiseLevelUpPopup() {
  if (Play.LevelUpPopup != 1) return;
  Play.LevelUpPopupY -= 1;
  // From 255 in steps of 10 the alpha reaches -5 on the 26th pass, so the popup shows for 26
  // passes and rises 26 pixels.
  Play.LevelUpPopupAlpha -= 10;
  if (Play.LevelUpPopupAlpha <= 0) Play.LevelUpPopup = 0;
}

void DrawLastLifeWarning() {
  if (!OnLastLife()) return;
  GfxSetBlend(1, Play.LastLifeWarningAlpha);
  GfxDrawImage(0, 0, Assets.ImgLogo[kLogoLastLifeWarning], 1);
  GfxSetBlend(0, 0);
}

void FadeInLastLifeWarning() {
  // From 0 the alpha rises by 10 a pass and stops after the 26th pass; nothing here lowers it when
  // the last life is no longer in play.
  if (OnLastLife() && Play.LastLifeWarningAlpha < 255) Play.LastLifeWarningAlpha += 10;
}

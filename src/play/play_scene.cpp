// The play scene's pass: the frame around the field (backdrop, stage number, bomb panel, score
// board, HUD), the entry or the pause, then the play (balls, board, bar, bullets, the bar hit, the
// end checks, level-ups), the bomb and the laser, in that order.
//
// Drawing changes nothing: a Draw* function reads the state and draws, and every change of state
// is a step of the pass's logic, called where the rules need it. A picture that shows a value
// before its step is drawn first and stepped after. So a pass that draws nothing evolves exactly
// as one that draws.
#include "play/play_scene.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "data/save_record.h"
#include "core/stage_files.h"
#include "data/stage_record.h"
#include "platform/kit.h"
#include "play/balls.h"
#include "play/bar.h"
#include "play/board.h"
#include "play/bomb.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "play/play_state.h"
#include "play/results.h"
#include "quests/quest_table.h"
#include "base/angle_math.h"
#include "core/assets.h"
#include "core/digits.h"
#include "core/shell_state.h"

namespace {

constexpr int kBallStockShown = 9999999;
constexpr int kBombIconsShown = 18;

// `value` as `digits` digits of the HUD, 18 pixels apart from x.
void DrawHudNumber(int value, int digits, int x, int y) {
  DrawDigitRow(Assets.SheetDigitA, value, digits, x, y, 18, 0.8);
}

// The HUD shows seven digits of the ball stock and the panel 18 bombs: the stocks stop there.
void CapStocks() {
  SaveRecordLayout& s = SaveRecord;
  if (s.Bombs > kBombIconsShown) s.Bombs = kBombIconsShown;
  if (s.BallStock > kBallStockShown) s.BallStock = kBallStockShown;
}

void DrawHud() {
  const SaveRecordLayout& s = SaveRecord;
  DrawHudNumber(s.Lives, 1, 852, 272);
  GfxDrawImageRotated(877, 272, 0.8, 0.0, Assets.ImgNom6, 1, 0);
  DrawHudNumber(s.SpareLives, 2, 902, 272);
  DrawHudNumber(s.BallStock, 7, 852, 336);
  DrawHudNumber(s.Level, 2, 852, 400);
  DrawHudNumber(s.Experience, 8, 852, 464);
  DrawHudNumber(Play.StageScore, 8, 852, 528);
  DrawHudNumber(BestScoreOfStage(Shell.StageIndex), 8, 852, 592);
  DrawHudNumber(s.TopScore, 8, 852, 656);
  DrawHudNumber(Play.BallsOnScreen, 3, 852, 720);
}

// The accepted quest's progress under the stage number, as "done / needed" in small digits.
void DrawQuestProgress() {
  const QuestProgressCount progress = QuestProgressOf(SaveRecord.ActiveQuest);
  if (progress.needed == 0) return;
  GfxDrawImage(840, 201, Assets.ImgQuestProgress, 1);
  DrawDigitRow(Assets.SheetDigitA, progress.done, 3, 916, 216, 12, 0.5);
  DrawDigitRow(Assets.SheetDigitA, progress.needed, 3, 974, 216, 12, 0.5);
}

void DrawScoreBoard() {
  const int index = Shell.StageIndex;
  int image = Assets.ImgScoreBoard1;
  if (index == kStageFileIndex)
    image = Assets.ImgScoreBoard3;
  else if (index < 0 || index > 499)
    image = Assets.ImgScoreBoard2;
  GfxDrawImage(832, 0, image, 1);
}

void Draw3DBackdrop(int model) {
  const int handle = Assets.ModelObject[model];
  for (int k = 15; k >= 0; --k) {
    ModelSetPosition(handle, 0, 0, 1000.0f * k);
    ModelDraw(handle);
  }
  CameraSet(0, 100, Play.Backdrop3DScroll + 2000, 0, 0, 0);
}

// The 3D model and picture behind the play, by stage index; false for indices that have none.
bool FindBackdrop(int index, int& model, int& picture) {
  if (index < 0 || (index >= 500 && index <= 999)) {
    model = 0;
    picture = 5;
  } else if (index <= 49) {
    static constexpr int kModels[5] = {3, 4, 5, 6, 7};
    static constexpr int kPictures[5] = {1, 2, 3, 4, 7};
    model = kModels[index / 10];
    picture = kPictures[index / 10];
  } else if (index == kStageFileIndex) {
    model = 0;
    picture = 6;
  } else {
    return false;
  }
  return true;
}

// The two-digit stage number: quest stages count from 1 whether held as 500.. or as -1...
void DrawStageNumber() {
  const int index = Shell.StageIndex;
  int n;
  if (index >= 0 && index <= 98)
    n = index + 1;
  else if (index >= 500 && index <= 999)
    n = index - 499;
  else if (index < 0 && index > INT_MIN)
    n = -index;
  else
    return;
  GfxDrawImageRotated(903, 144, 1.0, 0.0, DigitTile(Assets.SheetDigitBig, n / 10), 1, 0);
  GfxDrawImageRotated(953, 144, 1.0, 0.0, DigitTile(Assets.SheetDigitBig, n % 10), 1, 0);
}

void DrawBombPanel() {
  GfxDrawImage(0, 32, Assets.ImgLogo[kLogoBombPanel], 1);
  for (int i = 0; i < SaveRecord.Bombs; ++i)
    GfxDrawImageRotated(16, 144 + 32 * i, 1.0, Play.BombIconSpin * kDegreesToRadians,
                        Assets.ImgLogo[kLogoBombIcon], 1, 0);
}

void DrawPlayBackdrop() {
  int model, picture;
  if (FindBackdrop(Shell.StageIndex, model, picture)) {
    if (Play.Backdrop3DOff == 0) Draw3DBackdrop(model);
    GfxDrawImage(0, 0, Assets.ImgStageBack[picture], 1);
  }
  DrawStageNumber();
  DrawBombPanel();
}

// The 3D backdrop flies on while it shows; Q turns it off and on again.
void StepPlayBackdrop() {
  int model, picture;
  if (!FindBackdrop(Shell.StageIndex, model, picture)) return;
  if (Play.Backdrop3DOff == 0) {
    Play.Backdrop3DScroll += 10;
    if (Play.Backdrop3DScroll >= 1000) Play.Backdrop3DScroll -= 1000;
  }
  if (KeyPressed(KeyQ)) Play.Backdrop3DOff = Play.Backdrop3DOff == 0 ? 1 : 0;
}

void SpinBombIcons() {
  if (SaveRecord.Bombs > 0) StepPhase(Play.BombIconSpin, 2);
}

void MoveBarWidthTowardTarget() {
  if (StageRecord.BarHalfWidth > Play.TargetHalfWidth)
    StageRecord.BarHalfWidth -= 1;
  else if (StageRecord.BarHalfWidth < Play.TargetHalfWidth)
    StageRecord.BarHalfWidth += 1;
}

}  // namespace

void EnterPlay() {
  SaveRecordLayout& s = SaveRecord;
  if (Shell.FilePlayFlag == 0) LoadBuiltInStage();
  StageRecord.BarHalfWidth =
      std::clamp(StageRecord.BarHalfWidth, kMinBarHalfWidth, kMaxBarHalfWidth);
  StageRecord.BallSteps = std::clamp(StageRecord.BallSteps, kMinBallSteps, kMaxBallSteps);
  std::fill(std::begin(Balls.BallY), std::end(Balls.BallY), -100.0f);
  std::fill(std::begin(Balls.BallState), std::end(Balls.BallState), 0);
  std::fill(std::begin(Board.CellState), std::end(Board.CellState), CellIntact);
  std::fill(std::begin(Board.BlockScale), std::end(Board.BlockScale), 1.0f);
  ResetBulletsForStage();
  Play.ExperienceAtEntry = s.Experience;
  Play.LevelAtEntry = s.Level;
  Play.BallStockAtEntry = s.BallStock;
  Play.QuestsOpenAtEntry = s.QuestsOpen;
  Play.BombsAtEntry = s.Bombs;
  Play.TargetHalfWidth = StageRecord.BarHalfWidth;
  Play.BombState = 0;
  Play.BarHitState = 0;
  Play.StageScore = 0;
  Play.BallsOnScreen = 0;
  Play.EndState = 0;
  s.Lives = 5;
  Play.RecoveryTimer = 80;
  Play.Paused = 0;
  Play.PowerMode = 0;
  Play.LastPlayResult = 0;
  Play.LastLifeWarningAlpha = 0;
  Play.PlayPhase = PhaseRunning;
}

void UpdatePlay(BallBlockTest blockTest, bool entryPass) {
  InMousePos(&Play.MouseX, &Play.MouseY);
  RunPowerModeStep();
  UpdateBalls(blockTest);
  DrawBoard();
  StepBoard();
  UpdateBar();
  UpdateBullets();
  RunBarHit();
  if (!entryPass) RunEndChecks();
  CheckLevelUp();
  DrawLevelUpPopup();
  RaiseLevelUpPopup();
  if (Play.RecoveryTimer < 80) Play.RecoveryTimer += 1;
  DrawLastLifeWarning();
  FadeInLastLifeWarning();
  if (Play.BallSoundFlag == 1) {
    SndPlay(Assets.SndSE[kSoundBall], 1, 1);
    Play.BallSoundFlag = 0;
  }
}

void RunPlayScene() { RunPlayScene(CollideBallWithBlocks); }

void RunPlayScene(BallBlockTest blockTest) {
  CapStocks();
  DrawPlayBackdrop();
  DrawScoreBoard();
  DrawHud();
  DrawQuestProgress();
  StepPlayBackdrop();
  SpinBombIcons();
  bool mayPause = false;
  const bool entryPass = Play.PlayPhase == PhaseEntering;
  if (entryPass) {
    EnterPlay();
    mayPause = true;
  } else if (Play.PlayPhase == PhaseRunning) {
    MoveBarWidthTowardTarget();
    if (Play.Paused == 1)
      RunPauseStep();
    else
      mayPause = true;
  }
  // Space, or the window losing the focus or the gamepad being pulled out (PauseWanted).
  if (mayPause && (KeyPressed(KeySpace) || Shell.PauseWanted) && Play.EndState == 0) {
    Play.Paused = 1;
    return;
  }
  if (Play.Paused == 0) UpdatePlay(blockTest, entryPass);
  if (Play.PlayPhase == PhaseRunning && Play.Paused == 0) {
    RunBomb();
    RunLaser();
    GfxDrawImage(100, 0, Assets.ImgLogo[kLogoPlayKeys], 1);
  }
}

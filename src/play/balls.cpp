#include "play/balls.h"

#include <algorithm>

#include "data/block_kinds.h"
#include "data/save_record.h"
#include "data/stage_record.h"
#include "platform/kit.h"
#include "play/board.h"
#include "play/play_state.h"
#include "core/assets.h"
#include "core/shell_state.h"
#include "base/wrap_int.h"

namespace {

constexpr int kNoTurn = -1;
constexpr int kLaunchHintFrames = 600;

// Change of (x, y) per sub-step by direction code.
constexpr float kStepX[8] = {1, 1.5f, 1, 1.5f, -1, -1.5f, -1, -1.5f};
constexpr float kStepY[8] = {-1, -1, 1, 1, -1, -1, 1, 1};

// A turn maps a heading (code / 2: 0 up-right, 1 down-right, 2 up-left, 3 down-left) to the pair
// the ball takes, or kNoTurn.
using Turn = int[4];

// A band of cell (c, r) as offsets from (32c, 32r), and the bounce it gives.
struct Band {
  int x0, x1, y0, y1;
  Turn bounce;
};
constexpr Band kBands[4] = {
    {27, 69, 25, 32, {kNoTurn, 0, kNoTurn, 4}},  // top: moving down goes back up
    {27, 69, 64, 71, {2, kNoTurn, 6, kNoTurn}},  // bottom: moving up goes back down
    {25, 32, 27, 69, {4, 6, kNoTurn, kNoTurn}},  // left: moving right goes back left
    {64, 71, 27, 69, {kNoTurn, kNoTurn, 0, 2}},  // right: moving left goes back right
};
// The band reach of a cell along either axis: every band lies within 25..71 of 32 * index.
constexpr int kBandReachLow = 25, kBandReachHigh = 71;

// The turns of the arrows by ArrowWay: right, up, left, down.
constexpr Turn kArrowTurns[4] = {
    {kNoTurn, kNoTurn, 0, 2},
    {kNoTurn, 0, kNoTurn, 4},
    {4, 6, kNoTurn, kNoTurn},
    {2, kNoTurn, 6, kNoTurn},
};

// A bounce picks n or n + 1 of pair n, steep or shallow at random.
int Pair(int n) { return n + RandInt(1); }

void ApplyTurn(const Turn& turn, int& dir) {
  if (int pair = turn[dir / 2]; pair != kNoTurn) dir = Pair(pair);
}

bool MovingUpRight(int d) { return d == 0 || d == 1; }
bool MovingDownRight(int d) { return d == 2 || d == 3; }
bool MovingUpLeft(int d) { return d == 4 || d == 5; }
bool MovingDownLeft(int d) { return d == 6 || d == 7; }

// The four band tests of one intact cell against the ball's centre; every band runs, each seeing
// the direction left by the ones before.
void CollideBallWithCell(int ball, int column, int row) {
  const int cell = column * kGridRows + row;
  const int kind = StageRecord.Grid[cell];
  const ArrowWay way = KindArrow(kind);
  const bool arrow = way != ArrowWay::None;
  const bool bounces = Play.PowerMode != 3 && !arrow;
  const float x = Balls.BallX[ball], y = Balls.BallY[ball];
  const int left = 32 * column, top = 32 * row;
  int& dir = Balls.BallDir[ball];
  for (const Band& band : kBands) {
    if (!(static_cast<float>(left + band.x0) <= x && x <= static_cast<float>(left + band.x1) &&
          static_cast<float>(top + band.y0) <= y && y <= static_cast<float>(top + band.y1)))
      continue;
    if (bounces) ApplyTurn(band.bounce, dir);
    if (arrow)
      ApplyTurn(kArrowTurns[static_cast<int>(way)], dir);
    else
      Board.CellState[cell] = kind;
  }
}

bool CellCollides(int cell) {
  return StageRecord.Grid[cell] >= 0 && Board.CellState[cell] == CellIntact;
}

// The grid indices (at most two) whose band reach 32 * index + 25 .. 32 * index + 71 holds v,
// for v within the reach of the grid: the last is the one whose reach starts at or before v, the
// one before it also counts while its reach still ends at or after v.
void BandIndexRange(float v, int count, int& first, int& last) {
  const int index = static_cast<int>((v - kBandReachLow) / 32);  // v - 25 >= 0: truncation floors
  last = std::min(index, count - 1);
  first =
      index > 0 && static_cast<float>(32 * (index - 1) + kBandReachHigh) >= v ? index - 1 : index;
}

void Launch(int dir) {
  int slot = FindFreeBallSlot();
  if (slot < 0) return;
  Play.StageScore = WrapAdd(Play.StageScore, Play.BallsOnScreen);
  SaveRecord.BallStock -= 1;
  PutBallInPlay(slot, static_cast<float>(Play.BarX), static_cast<float>(Play.BarY - 2), dir);
}

// A launch key (or the rapid launch) on this frame; away from the home row the key shows the hint.
void RunLaunchKey(int key, int dir) {
  const bool pressed = KeyPressed(key);
  const bool allowed = SaveRecord.BallStock > 0 && Play.EndState == 0 && Shell.FadeLevel <= 0;
  const bool rapid = Play.PowerMode == 2 && Play.PowerTimer % 5 == 0;
  if (allowed && ((pressed && Play.BarY == BarHomeY) || rapid)) {
    Launch(dir);
  } else if (pressed && Play.BarY != BarHomeY && Play.LaunchHintTimer <= 0) {
    Play.LaunchHintTimer = kLaunchHintFrames;
    SndPlay(Assets.SndSE[kSoundLaunchHint], 1, 1);
  }
}

void DrawLaunchHint() {
  if (Play.LaunchHintTimer <= 0) return;
  GfxSetBlend(1, Play.LaunchHintTimer);
  GfxDrawImage(864, 32, Assets.ImgLogo[kLogoLaunchHint], 1);
  GfxSetBlend(0, 0);
}

void FadeLaunchHint() {
  if (Play.LaunchHintTimer > 0) Play.LaunchHintTimer -= 10;
}

// The pass's `steps` sub-steps of ball `ball`, each with its block test.
void MoveBall(int ball, int steps, BallBlockTest blockTest) {
  for (int step = 0; step < steps; ++step) {
    StepBall(ball);
    if (Balls.BallState[ball] == 0) return;  // a lost ball makes no further sub-steps
    blockTest(ball);
  }
}

}  // namespace

void CollideBallWithBlocksAllCells(int ball) {
  for (int column = 0; column < kGridColumns; ++column)
    for (int row = 0; row < kGridRows; ++row)
      if (CellCollides(column * kGridRows + row)) CollideBallWithCell(ball, column, row);
}

void CollideBallWithBlocks(int ball) {
  const float x = Balls.BallX[ball], y = Balls.BallY[ball];
  // Outside the reach of every band (or not a number) no cell can touch the ball.
  if (!(x >= kBandReachLow && x <= 32 * (kGridColumns - 1) + kBandReachHigh && y >= kBandReachLow &&
        y <= 32 * (kGridRows - 1) + kBandReachHigh))
    return;
  int firstColumn, lastColumn, firstRow, lastRow;
  BandIndexRange(x, kGridColumns, firstColumn, lastColumn);
  BandIndexRange(y, kGridRows, firstRow, lastRow);
  for (int column = firstColumn; column <= lastColumn; ++column)
    for (int row = firstRow; row <= lastRow; ++row)
      if (CellCollides(column * kGridRows + row)) CollideBallWithCell(ball, column, row);
}

void StepBall(int ball) {
  float& x = Balls.BallX[ball];
  float& y = Balls.BallY[ball];
  int& dir = Balls.BallDir[ball];
  x += kStepX[dir];
  y += kStepY[dir];
  // Top wall.
  if (MovingUpRight(dir) && y <= 41) {
    dir = Pair(2);
    Play.BallSoundFlag = 1;
  }
  if (MovingUpLeft(dir) && y <= 41) {
    dir = Pair(6);
    Play.BallSoundFlag = 1;
  }
  // The floor is closed once the stage is over.
  if (Play.EndState != 0) {
    if (MovingDownLeft(dir) && y >= 759) dir = Pair(4);
    if (MovingDownRight(dir) && y >= 759) dir = Pair(0);
  }
  // Side walls.
  if (MovingUpLeft(dir) && x <= 41) {
    dir = Pair(0);
    Play.BallSoundFlag = 1;
  }
  if (MovingDownLeft(dir) && x <= 41) {
    dir = Pair(2);
    Play.BallSoundFlag = 1;
  }
  if (MovingUpRight(dir) && x >= 823) {
    dir = Pair(4);
    Play.BallSoundFlag = 1;
  }
  if (MovingDownRight(dir) && x >= 823) {
    dir = Pair(6);
    Play.BallSoundFlag = 1;
  }
  // The bar keeps the horizontal sense: a ball below its centre line goes down, above it up.
  const int reach = StageRecord.BarHalfWidth + 9;
  if (Play.BarHitState == 0 && Play.EndState == 0 && static_cast<float>(Play.BarX - reach) <= x &&
      x <= static_cast<float>(Play.BarX + reach)) {
    const float barY = static_cast<float>(Play.BarY);
    if (barY <= y && y <= barY + 20) {
      y = barY + 21;
      if (MovingUpRight(dir)) dir = Pair(2);
      if (MovingUpLeft(dir)) dir = Pair(6);
    } else if (barY - 20 <= y && y < barY) {
      y = barY - 21;
      if (MovingDownRight(dir)) dir = Pair(0);
      if (MovingDownLeft(dir)) dir = Pair(4);
    }
  }
  if (y >= 780) {
    Play.BallsOnScreen -= 1;
    y = -100;
    Balls.BallState[ball] = 0;
  }
}

void UpdateBalls(BallBlockTest blockTest) {
  const int steps = StageRecord.BallSteps;
  const int image = Play.PowerMode == 3 ? Assets.ImgBall2 : Assets.ImgBall;
  for (int ball = 0; ball < kBallSlots; ++ball) {
    if (Balls.BallState[ball] == 0) continue;
    MoveBall(ball, steps, blockTest);
    // Where its sub-steps left it: a ball lost on this pass is drawn once more, off the field.
    GfxDrawImageRotatedF(Balls.BallX[ball], Balls.BallY[ball], 1.0, 0.0, image, 1, 0);
  }
  ResolveBlockHits();
  RunLaunchKey(KeyZ, 4);
  RunLaunchKey(KeyX, 0);
  DrawLaunchHint();
  FadeLaunchHint();
}

int FindFreeBallSlot() {
  for (int slot = 0; slot < kBallSlots; ++slot)
    if (Balls.BallState[slot] == 0) return slot;
  return -1;
}

void PutBallInPlay(int slot, float x, float y, int dir) {
  Play.BallsOnScreen += 1;
  Play.BallSoundFlag = 1;
  Balls.BallState[slot] = 2;
  Balls.BallDir[slot] = dir;
  Balls.BallX[slot] = x;
  Balls.BallY[slot] = y;
}

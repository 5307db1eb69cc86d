// Balls and the bar in-process: bands, arrows, piercing, walls, the bar, loss, launches and the
// hit sequence.
#include <gtest/gtest.h>

#include <functional>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "platform/kit.h"
#include "play/balls.h"
#include "play/bar.h"
#include "play/board.h"
#include "play/play_state.h"
#include "core/run_cheats.h"
#include "core/shell_state.h"
#include "support_play_state.h"

namespace {

class BallMoves : public PlayInProcess {
 protected:
  static void PutBall(float x, float y, int dir) { PutBallInPlay(0, x, y, dir); }
  static bool InPair(int dir, int pair) { return dir == pair || dir == pair + 1; }
};

struct BandCase {
  const char* name;
  float x, y;
  int dir;
  int expectedPair;  // -1: the direction is kept
  bool marked;
};

// Block of kind 10 at (5, 5): its square is x 192..223, y 192..223. Its bands: top x 187..229,
// y 185..192; bottom x 187..229, y 224..231; left x 185..192, y 187..229; right x 224..231,
// y 187..229. Each band is tried at its first and last pixel both ways and one step past them.
TEST_F(BallMoves, BandsOfABlockTurnTheBallAndMarkTheBlock) {
  const BandCase cases[] = {
      {"top band, first row", 208, 185, 2, 0, true},
      {"above the top band", 208, 184, 2, -1, false},
      {"top band, last row", 208, 192, 2, 0, true},
      {"below the top band", 208, 193, 2, -1, false},
      {"top band, first column", 187, 186, 2, 0, true},
      {"left of the top band", 186, 186, 2, -1, false},
      {"top band, last column", 229, 186, 2, 0, true},
      {"right of the top band", 230, 186, 2, -1, false},
      {"top band, moving up keeps its way", 208, 188, 0, -1, true},
      {"bottom band, first row", 208, 224, 4, 6, true},
      {"above the bottom band", 208, 223, 4, -1, false},
      {"bottom band, last row", 208, 231, 4, 6, true},
      {"below the bottom band", 208, 232, 4, -1, false},
      {"bottom band, first column", 187, 230, 4, 6, true},
      {"left of the bottom band", 186, 230, 4, -1, false},
      {"bottom band, last column", 229, 230, 4, 6, true},
      {"right of the bottom band", 230, 230, 4, -1, false},
      {"left band, first column", 185, 208, 3, 6, true},
      {"left of the left band", 184, 208, 3, -1, false},
      {"half a pixel left of the left band", 184.5f, 208, 3, -1, false},
      {"left band, last column", 192, 208, 3, 6, true},
      {"right of the left band", 193, 208, 3, -1, false},
      {"half a pixel right of the left band", 192.5f, 208, 3, -1, false},
      {"left band, first row", 186, 187, 3, 6, true},
      {"left band, last row", 186, 229, 3, 6, true},
      {"below the left band", 186, 230, 3, -1, false},
      {"right band, first column", 224, 208, 5, 0, true},
      {"left of the right band", 223, 208, 5, -1, false},
      {"right band, last column", 231, 208, 5, 0, true},
      {"right of the right band", 232, 208, 5, -1, false},
      {"right band, first row", 230, 187, 5, 0, true},
      {"above the right band", 230, 186, 5, -1, false},
      {"right band, last row", 230, 229, 5, 0, true},
      // Two bands overlap at each corner: two turns, one mark.
      {"top-left overlap, moving down-right", 188, 188, 2, 4, true},
      {"bottom-right overlap, moving up-left", 229, 229, 4, 2, true},
      {"deep inside the square", 208, 208, 2, -1, false},
  };
  for (const BallBlockTest test : {CollideBallWithBlocks, CollideBallWithBlocksAllCells}) {
    for (const BandCase& c : cases) {
      SCOPED_TRACE(c.name);
      StartEmptyPlay(1);
      StageRecord.Grid[Cell(5, 5)] = 10;
      PutBall(c.x, c.y, c.dir);
      test(0);
      if (c.expectedPair < 0)
        EXPECT_EQ(Balls.BallDir[0], c.dir);
      else
        EXPECT_TRUE(InPair(Balls.BallDir[0], c.expectedPair)) << Balls.BallDir[0];
      EXPECT_EQ(Board.CellState[Cell(5, 5)], c.marked ? 10 : CellIntact);
    }
  }
}

TEST_F(BallMoves, AMarkedBlockLetsLaterTouchesThroughAndIsResolvedOnce) {
  StageRecord.Grid[Cell(5, 5)] = 10;
  PutBall(188, 188, 2);
  CollideBallWithBlocks(0);
  PutBallInPlay(1, 208, 188, 2);
  CollideBallWithBlocks(1);
  EXPECT_EQ(Balls.BallDir[1], 2);  // passes into the touched block
  ResolveBlockHits();
  EXPECT_EQ(SaveRecord.BrokenByKind[10], 1);
  EXPECT_EQ(Play.StageScore, 200);
}

TEST_F(BallMoves, PiercingKeepsTheWayButMarksAndArrowsStillTurn) {
  Play.PowerMode = 3;
  StageRecord.Grid[Cell(5, 5)] = 10;
  PutBall(208, 188, 2);
  CollideBallWithBlocks(0);
  EXPECT_EQ(Balls.BallDir[0], 2);
  EXPECT_EQ(Board.CellState[Cell(5, 5)], 10);

  struct ArrowCase {
    int kind, dir, expectedPair;
  };
  const ArrowCase arrows[] = {{90, 4, 0}, {90, 7, 2}, {90, 1, -1}, {91, 3, 0}, {91, 6, 4},
                              {91, 0, -1}, {92, 0, 4}, {92, 2, 6}, {92, 5, -1}, {93, 1, 2},
                              {93, 4, 6}};
  for (bool piercing : {false, true}) {
    for (const ArrowCase& a : arrows) {
      SCOPED_TRACE(testing::Message()
                   << "arrow " << a.kind << " dir " << a.dir << " piercing " << piercing);
      StartEmptyPlay(1);
      Play.PowerMode = piercing ? 3 : 0;
      StageRecord.Grid[Cell(5, 5)] = a.kind;
      PutBall(208, 188, a.dir);  // in the top band only
      CollideBallWithBlocks(0);
      if (a.expectedPair < 0)
        EXPECT_EQ(Balls.BallDir[0], a.dir);
      else
        EXPECT_TRUE(InPair(Balls.BallDir[0], a.expectedPair)) << Balls.BallDir[0];
      EXPECT_EQ(Board.CellState[Cell(5, 5)], CellIntact);
    }
  }
}

TEST_F(BallMoves, ABallInACellWalledByUnbreakablesIsTurnedBackFromEverySide) {
  for (int side : {Cell(4, 5), Cell(6, 5), Cell(5, 4), Cell(5, 6)}) StageRecord.Grid[side] = 3;
  PutBall(208, 208, 2);  // inside the empty cell (5, 5)
  int turns = 0, lastDir = 2;
  for (int step = 0; step < 400; ++step) {
    StepBall(0);
    CollideBallWithBlocks(0);
    ResolveBlockHits();  // unbreakables turn intact again
    EXPECT_GE(Balls.BallX[0], 192 - 9);
    EXPECT_LE(Balls.BallX[0], 223 + 9);
    EXPECT_GE(Balls.BallY[0], 192 - 9);
    EXPECT_LE(Balls.BallY[0], 223 + 9);
    if (Balls.BallDir[0] != lastDir) ++turns;
    lastDir = Balls.BallDir[0];
  }
  EXPECT_GT(turns, 10);
}

// A ball whose centre after its move is within 9 pixels of the frame (x <= 41, x >= 823,
// y <= 41) turns, with a sound; once the stage is over the floor at y 759 turns it too, silently.
// Each wall at its line and a step short of it.
TEST_F(BallMoves, WallsAndTheClosedFloorTurnTheBall) {
  struct WallCase {
    const char* name;
    float x, y;  // before the move
    int dir, endState;
    int expectedPair;  // -1: the direction is kept
    bool sound;
  };
  const WallCase cases[] = {
      {"top wall, up-right", 400, 42, 0, 0, 2, true},
      {"top wall, up-left", 400, 42, 5, 0, 6, true},
      {"one short of the top wall", 400, 43, 0, 0, -1, false},
      {"left wall, up-left", 42, 400, 4, 0, 0, true},
      {"left wall, down-left", 42, 400, 6, 0, 2, true},
      {"one short of the left wall", 43, 400, 6, 0, -1, false},
      {"half a step short of the left wall", 43, 400, 7, 0, -1, false},
      {"right wall, up-right", 822, 400, 0, 0, 4, true},
      {"right wall, down-right", 822, 400, 2, 0, 6, true},
      {"one short of the right wall", 821, 400, 2, 0, -1, false},
      {"half a step short of the right wall", 821, 400, 3, 0, -1, false},
      {"top-left corner: top wall, then left wall", 42, 42, 4, 0, 2, true},
      {"closed floor, down-left", 400, 758, 6, 2, 4, false},
      {"closed floor, down-right", 400, 758, 2, 2, 0, false},
      {"one short of the closed floor", 400, 757, 2, 2, -1, false},
      {"the floor is open while playing", 400, 758, 2, 0, -1, false},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartEmptyPlay(1);
    Play.BarX = 700;  // away from the ball
    Play.EndState = c.endState;
    PutBall(c.x, c.y, c.dir);
    Play.BallSoundFlag = 0;
    StepBall(0);
    if (c.expectedPair < 0)
      EXPECT_EQ(Balls.BallDir[0], c.dir);
    else
      EXPECT_TRUE(InPair(Balls.BallDir[0], c.expectedPair)) << Balls.BallDir[0];
    EXPECT_EQ(Play.BallSoundFlag, c.sound ? 1 : 0);
    EXPECT_EQ(Balls.BallState[0], 2);
  }
}

TEST_F(BallMoves, ABallIsLostWhenItsCentreReaches780) {
  Play.BarX = 100;  // away from the ball
  PutBall(400, 778, 2);
  StepBall(0);
  EXPECT_EQ(Balls.BallState[0], 2);
  EXPECT_EQ(Balls.BallY[0], 779);
  StepBall(0);
  EXPECT_EQ(Balls.BallState[0], 0);
  EXPECT_EQ(Balls.BallY[0], -100);
  EXPECT_EQ(Play.BallsOnScreen, 0);
}

TEST_F(BallMoves, ALostBallMakesNoFurtherSubSteps) {
  StageRecord.BallSteps = 3;
  Play.BarX = 700;
  PutBall(43, 779, 6);  // lost on its first sub-step, one pixel from the left wall
  Play.BallSoundFlag = 0;
  UpdateBalls();
  EXPECT_EQ(Balls.BallState[0], 0);
  EXPECT_EQ(Balls.BallX[0], 42);
  EXPECT_EQ(Play.BallSoundFlag, 0);  // no invisible bounce off the wall
  EXPECT_EQ(Play.BallsOnScreen, 0);
}

// The bar at (400, 753) with half-width 60 catches a ball whose centre, after its move, lies in
// x 331..469 and y 733..773; rows at each edge of that box and one step past it.
TEST_F(BallMoves, TheBarSendsABallBackByTheSideOfItsCentreLine) {
  struct BarCase {
    float x, y;  // before the move
    int dir;
    float expectedY;
    int expectedPair;  // -1 keeps the direction
  };
  const BarCase cases[] = {
      {400, 740, 2, 732, 0},   // above the centre line, moving down: back up
      {400, 740, 4, 732, -1},  // above, moving up: keeps going up
      {400, 760, 4, 774, 6},   // at or below the centre line, moving up: sent down
      {400, 760, 6, 774, -1},
      {400, 732, 2, 732, 0},   // 20 above the centre line
      {400, 731, 2, 732, -1},  // 21 above: untouched
      {400, 751, 2, 732, 0},   // one above the centre line
      {400, 752, 6, 774, -1},  // on the centre line: below it
      {400, 774, 4, 774, 6},   // 20 below
      {400, 775, 4, 774, -1},  // 21 below: untouched
      {330, 740, 2, 732, 0},   // x 331, the left end of the reach
      {329, 740, 2, 741, -1},  // x 330
      {468, 740, 2, 732, 0},   // x 469, the right end
      {469, 740, 2, 741, -1},  // x 470
      {468, 740, 3, 741, -1},  // x 469.5
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " dir " << c.dir);
    StartEmptyPlay(1);
    Play.BarX = 400;
    Play.BarY = BarHomeY;
    PutBall(c.x, c.y, c.dir);
    StepBall(0);
    EXPECT_EQ(Balls.BallY[0], c.expectedY);
    if (c.expectedPair < 0)
      EXPECT_EQ(Balls.BallDir[0], c.dir);
    else
      EXPECT_TRUE(InPair(Balls.BallDir[0], c.expectedPair)) << Balls.BallDir[0];
  }
  // While a hit sequence runs the bar lets balls through.
  StartEmptyPlay(1);
  Play.BarX = 400;
  Play.BarY = BarHomeY;
  Play.BarHitState = 3;
  PutBall(400, 740, 2);
  StepBall(0);
  EXPECT_EQ(Balls.BallY[0], 741);
  EXPECT_EQ(Balls.BallDir[0], 2);
}

class Launches : public BallMoves {
 protected:
  void SetUp() override {
    BallMoves::SetUp();
    Play.BarX = 400;
    Play.BarY = BarHomeY;
    SaveRecord.BallStock = 5;
  }
  static void Press(int key) { Shell.KeyHoldFrames[key] = 1; }
};

TEST_F(Launches, AKeyLaunchesFromTheHomeRowAndScoresTheBallsAlreadyInPlay) {
  Press(KeyZ);
  UpdateBalls();
  ASSERT_EQ(Balls.BallState[0], 2);
  EXPECT_EQ(Balls.BallX[0], 400);
  EXPECT_EQ(Balls.BallY[0], 751);
  EXPECT_EQ(Balls.BallDir[0], 4);
  EXPECT_EQ(SaveRecord.BallStock, 4);
  EXPECT_EQ(Play.StageScore, 0);
  Shell.KeyHoldFrames[KeyZ] = 0;
  Press(KeyX);
  PutBallInPlay(7, 100, 100, 0);
  PutBallInPlay(8, 100, 150, 0);
  UpdateBalls();
  EXPECT_EQ(Balls.BallDir[1], 0);
  EXPECT_EQ(Play.StageScore, 3);
}

TEST_F(Launches, NothingLaunchesWithoutStockDuringAFadeAfterTheEndOrWithoutAFreeSlot) {
  const std::function<void()> blockers[] = {
      [] { SaveRecord.BallStock = 0; },
      [] { Shell.FadeLevel = 10; },
      [] { Play.EndState = 2; },
      [] {
        for (int i = 0; i < kBallSlots; ++i) Balls.BallState[i] = 2;
        Play.BallsOnScreen = kBallSlots;
      },
  };
  for (const auto& block : blockers) {
    SetUp();
    block();
    const int stock = SaveRecord.BallStock, inPlay = Play.BallsOnScreen;
    Press(KeyZ);
    Press(KeyX);
    StageRecord.BallSteps = 0;
    UpdateBalls();
    EXPECT_EQ(SaveRecord.BallStock, stock);
    EXPECT_EQ(Play.BallsOnScreen, inPlay);
    EXPECT_EQ(Play.LaunchHintTimer, 0);
  }
}

TEST_F(Launches, AwayFromTheHomeRowAKeyShowsTheHintAtMostOncePer60Frames) {
  Play.BarY = 600;
  Press(KeyZ);
  UpdateBalls();
  EXPECT_EQ(Play.BallsOnScreen, 0);
  EXPECT_EQ(Play.LaunchHintTimer, 590);
  for (int frame = 1; frame < 59; ++frame) UpdateBalls();
  EXPECT_EQ(Play.LaunchHintTimer, 10);
  UpdateBalls();  // still shown: a new press does not restart it
  EXPECT_EQ(Play.LaunchHintTimer, 0);
  UpdateBalls();
  EXPECT_EQ(Play.LaunchHintTimer, 590);
}

TEST_F(Launches, RapidLaunchFiresBothWaysEveryFifthFrameFromAnywhere) {
  Play.BarY = 300;
  Play.PowerMode = 2;
  Play.PowerTimer = 10;
  UpdateBalls();
  EXPECT_EQ(Play.BallsOnScreen, 2);
  EXPECT_EQ(Balls.BallDir[0], 4);
  EXPECT_EQ(Balls.BallDir[1], 0);
  Play.PowerTimer = 9;
  UpdateBalls();
  EXPECT_EQ(Play.BallsOnScreen, 2);
  SaveRecord.BallStock = 1;
  Play.PowerTimer = 5;
  UpdateBalls();
  EXPECT_EQ(Play.BallsOnScreen, 3);
  EXPECT_EQ(Balls.BallDir[2], 4);
}

class BarHit : public PlayInProcess {
 protected:
  // Runs RunBarHit until the sequence ends; returns the frames it took counted from the hit.
  static int RunUntilOver() {
    int frames = 0;
    do {
      RunBarHit();
      ++frames;
    } while (Play.BarHitState != 0 && frames < 1000);
    return frames;
  }
};

TEST_F(BarHit, TheLastLifeEndsInGameOverWhenTheLastRingHasFaded) {
  SaveRecord.Lives = 1;
  SaveRecord.SpareLives = 0;
  Play.BarHitState = 1;
  const int frames = RunUntilOver();
  EXPECT_EQ(SaveRecord.Lives, 0);
  EXPECT_EQ(Play.EndState, 3);
  EXPECT_EQ(frames, 44) << "the hit frame, 8 frames of rings 1..3, then ring 4 widens and fades";
}

TEST_F(BarHit, SpareLivesKeepThePlayGoingWithTheBarBackAndTranslucent) {
  SaveRecord.Lives = 1;
  SaveRecord.SpareLives = 3;
  Play.BarHitState = 1;
  RunUntilOver();
  EXPECT_EQ(SaveRecord.Lives, 0);
  EXPECT_EQ(SaveRecord.SpareLives, 3);
  EXPECT_EQ(Play.EndState, 0);
  EXPECT_EQ(Play.RecoveryTimer, 0);
  Play.BarHitState = 1;
  RunUntilOver();
  EXPECT_EQ(SaveRecord.SpareLives, 2);
  EXPECT_EQ(Play.EndState, 0);
}

TEST_F(BarHit, ABombDuringTheRingsGivesTheLifeBack) {
  Play.BarHitState = 1;
  RunBarHit();
  RunBarHit();
  EXPECT_EQ(SaveRecord.Lives, 4);
  Play.BombState = 1;
  RunBarHit();
  EXPECT_EQ(SaveRecord.Lives, 5);
  EXPECT_EQ(Play.BarHitState, 0);
}

TEST_F(BarHit, InvincibilityTheHostsCheatAndAnEndedStageMakeAHitCostNothing) {
  Play.PowerMode = 1;
  Play.BarHitState = 1;
  RunBarHit();
  EXPECT_EQ(Play.BarHitState, 0);
  Play.PowerMode = 0;

  RunCheats.BulletsHarmless = 1;
  Play.BarHitState = 1;
  RunBarHit();
  RunCheats.BulletsHarmless = 0;
  EXPECT_EQ(Play.BarHitState, 0);

  Play.EndState = 2;
  Play.BarHitState = 1;
  RunBarHit();
  EXPECT_EQ(Play.BarHitState, 1);  // pending, never paid
  EXPECT_EQ(SaveRecord.Lives, 5);
}

}  // namespace

// The board in-process: what a touched block of each kind leads to, in which order, and the
// shrinking and clear count of DrawBoard.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "play/board.h"
#include "play/bullet_pool.h"
#include "play/play_state.h"
#include "shell/shell_state.h"
#include "support_play_state.h"

namespace {

constexpr int kColumn = 3, kRow = 4;  // the touched cell, centred at (144, 176)

struct KindCase {
  int kind;
  int score, experience;
  bool counted;
  int cellAfter;  // CellState after the pass
  std::function<bool()> effect = [] { return true; };
};

class BoardPass : public PlayInProcess {};

TEST_F(BoardPass, EachKindRowAddsItsScoreExperienceCountEffectAndFate) {
  const KindCase cases[] = {
      {0, 0, 0, true, CellIntact, [] { return Play.BallSoundFlag == 1; }},
      {9, 0, 0, true, CellIntact},
      {10, 200, 1, true, -10},
      {24, 300, 1, true, -24},
      {29, 1000, 2, true, -29},
      {34, 400, 2, true, -34},
      {35, 400, 3, true, 35},  // emitting: stays touched until its pattern ends
      {37, 1400, 4, true, 37},
      {45, 1200, 8, true, -45},
      {49, 1800, 8, true, -49},
      {51, 1000, 3, true, -51},
      {77, 1000, 2, true, -77},
      {78, 50, 1, true, -78,
       [] {
         return Play.BallsOnScreen == 1 && Balls.BallState[0] == 2 && Balls.BallX[0] == 144 &&
                Balls.BallY[0] == 176 && Play.BallSoundFlag == 1;
       }},
      {80, 50, 1, true, -80, [] { return SaveRecord.Lives == 6; }},
      {81, 50, 1, true, -81, [] { return Play.PowerMode == 1 && Play.PowerTimer == 400; }},
      {82, 5000, 1, true, -82, [] { return Play.PowerMode == 2 && Play.PowerTimer == 240; }},
      {83, 50, 1, true, -83, [] { return SaveRecord.Bombs == 5; }},
      {84, 50, 1, true, -84, [] { return Play.TargetHalfWidth == 80; }},
      {85, 50, 1, true, -85, [] { return Play.TargetHalfWidth == 40; }},
      {86, 50, 1, true, -86, [] { return StageRecord.BallSteps == 4; }},
      {87, 50, 1, true, -87, [] { return StageRecord.BallSteps == 2; }},
      {88, 50, 1, true, -88, [] { return Play.PowerMode == 3 && Play.PowerTimer == 240; }},
      {89, 50, 1, true, -89, [] { return Play.LaserState == -1; }},
      {94, 900, 2, true, -94},
      {103, 4500, 2, true, -103},
      {104, 3200, 3, true, 104},
      {113, 1200, 4, true, -113},
      {120, 1800, 3, true, 120},
      {124, 0, 0, false, 124},  // no behaviour: touched for good
      {299, 0, 0, false, 299},
      {300, 0, 0, false, 300},  // outside the kinds: the same, and nothing indexed by it
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    StartEmptyPlay(3);
    SaveRecord.Bombs = 4;
    const int kindSlot = c.kind >= 0 && c.kind < 300 ? c.kind : 0;
    const int countBefore = SaveRecord.BrokenByKind[kindSlot];
    TouchBlock(kColumn, kRow, c.kind);
    ResolveBlockHits();
    EXPECT_EQ(Play.StageScore, c.score);
    EXPECT_EQ(SaveRecord.Experience, c.experience);
    EXPECT_EQ(SaveRecord.BrokenByKind[kindSlot] - countBefore, c.counted ? 1 : 0);
    EXPECT_EQ(Board.CellState[Cell(kColumn, kRow)], c.cellAfter);
    EXPECT_TRUE(c.effect());
  }
}

TEST_F(BoardPass, ConditionalRowsWaitOrTurnIntactWithoutPaying) {
  // A power block while a power mode runs: intact again, nothing paid.
  Play.PowerMode = 2;
  Play.PowerTimer = 100;
  TouchBlock(kColumn, kRow, 88);
  ResolveBlockHits();
  EXPECT_EQ(Board.CellState[Cell(kColumn, kRow)], CellIntact);
  EXPECT_EQ(Play.StageScore, 0);
  EXPECT_EQ(SaveRecord.BrokenByKind[88], 0);
  EXPECT_EQ(Play.PowerMode, 2);
  // A laser block while a laser runs waits, then fires once the laser is idle.
  Play.LaserState = 2;
  TouchBlock(kColumn, kRow, 89);
  ResolveBlockHits();
  EXPECT_EQ(Board.CellState[Cell(kColumn, kRow)], 89);
  EXPECT_EQ(Play.StageScore, 0);
  Play.LaserState = 0;
  ResolveBlockHits();
  EXPECT_EQ(Board.CellState[Cell(kColumn, kRow)], -89);
  EXPECT_EQ(Play.LaserState, -1);
  EXPECT_EQ(Play.StageScore, 50);
  // An emitting kind resolves only while no pattern runs at its cell.
  Emitters.PatternState[Cell(5, 5)] = 3;
  TouchBlock(5, 5, 36);
  ResolveBlockHits();
  EXPECT_EQ(Play.StageScore, 50);
  Emitters.PatternState[Cell(5, 5)] = 0;
  ResolveBlockHits();
  EXPECT_EQ(Play.StageScore, 650);
}

TEST_F(BoardPass, BallSourceWaitsForGeneratorPhaseFiveOrSix) {
  ASSERT_EQ(Play.GeneratorPhase, 0);
  TouchBlock(kColumn, kRow, 79);
  for (int pass = 0; pass < 5; ++pass) {
    ResolveBlockHits();
    EXPECT_EQ(Board.CellState[Cell(kColumn, kRow)], 79) << "pass " << pass;
    EXPECT_EQ(Play.BallsOnScreen, 0);
  }
  ResolveBlockHits();  // phase 5
  EXPECT_EQ(Board.CellState[Cell(kColumn, kRow)], CellIntact);
  EXPECT_EQ(Play.BallsOnScreen, 1);
  EXPECT_EQ(Play.StageScore, 50);
  EXPECT_EQ(SaveRecord.Experience, 0);
  EXPECT_EQ(SaveRecord.BrokenByKind[79], 0);
  // The phase cycles 0..6 and runs on.
  ResolveBlockHits();
  EXPECT_EQ(Play.GeneratorPhase, 0);
}

TEST_F(BoardPass, LimitsOfHeartWidthAndSpeedBlocks) {
  SaveRecord.Lives = 9;
  Play.TargetHalfWidth = 390;
  StageRecord.BallSteps = 30;
  TouchBlock(1, 1, 80);
  TouchBlock(2, 1, 84);
  TouchBlock(3, 1, 84);
  TouchBlock(4, 1, 86);
  ResolveBlockHits();
  EXPECT_EQ(SaveRecord.Lives, 9);
  EXPECT_EQ(Play.TargetHalfWidth, 400);
  EXPECT_EQ(StageRecord.BallSteps, 30);
  Play.TargetHalfWidth = 25;
  StageRecord.BallSteps = 1;
  TouchBlock(5, 1, 85);
  TouchBlock(6, 1, 87);
  ResolveBlockHits();
  EXPECT_EQ(Play.TargetHalfWidth, 10);
  EXPECT_EQ(StageRecord.BallSteps, 1);
}

TEST_F(BoardPass, CellsResolveColumnByColumnSoTheLowerColumnGetsTheLowerSlot) {
  TouchBlock(5, 0, 78);
  TouchBlock(2, 20, 78);
  ResolveBlockHits();
  ASSERT_EQ(Play.BallsOnScreen, 2);
  EXPECT_EQ(Balls.BallX[0], 32 * 2 + 48);
  EXPECT_EQ(Balls.BallY[0], 32 * 20 + 48);
  EXPECT_EQ(Balls.BallX[1], 32 * 5 + 48);
}

TEST_F(BoardPass, ExtraBallWithEverySlotInPlayMakesNoBallButStillPays) {
  for (int i = 0; i < kBallSlots; ++i) Balls.BallState[i] = 2;
  Play.BallsOnScreen = kBallSlots;
  TouchBlock(kColumn, kRow, 78);
  ResolveBlockHits();
  EXPECT_EQ(Play.BallsOnScreen, kBallSlots);
  EXPECT_EQ(Play.StageScore, 50);
  EXPECT_EQ(Board.CellState[Cell(kColumn, kRow)], -78);
}

TEST_F(BoardPass, AStageFileEarnsNoExperienceButKeepsEveryOtherEffect) {
  Shell.FilePlayFlag = 1;
  SaveRecord.Experience = 77;
  TouchBlock(1, 1, 45);
  TouchBlock(2, 1, 83);
  ResolveBlockHits();
  EXPECT_EQ(SaveRecord.Experience, 77);
  EXPECT_EQ(Play.StageScore, 1250);
  EXPECT_EQ(SaveRecord.Bombs, 5);
  EXPECT_EQ(SaveRecord.BrokenByKind[45], 1);
}

TEST_F(BoardPass, ADestroyedBlockShrinksAndEmptiesOnTheTwentyFirstDrawBoard) {
  StageRecord.Grid[Cell(0, 0)] = 10;
  StageRecord.Grid[Cell(24, 21)] = 124;  // keeps the stage from clearing
  Board.CellState[Cell(0, 0)] = -10;
  float expected = 1.0f;
  for (int draw = 1; draw <= 20; ++draw) {
    EXPECT_FLOAT_EQ(Board.BlockScale[Cell(0, 0)], expected) << "draw " << draw;
    DrawBoard();
    expected -= 0.05f;
    EXPECT_EQ(StageRecord.Grid[Cell(0, 0)], 10) << "draw " << draw;
  }
  EXPECT_LT(Board.BlockScale[Cell(0, 0)], 0.0f);
  DrawBoard();
  EXPECT_EQ(StageRecord.Grid[Cell(0, 0)], -1);
  EXPECT_EQ(Play.FreeCellCount, 549);
  EXPECT_EQ(Play.EndState, 0);
}

TEST_F(BoardPass, OnlyUnbreakablesItemsAndArrowsLeftClearsTheStage) {
  const int kinds[] = {0, 9, 78, 83, 89, 90, 93};
  for (int i = 0; i < 7; ++i) StageRecord.Grid[Cell(i, 0)] = kinds[i];
  DrawBoard();
  EXPECT_EQ(Play.FreeCellCount, 550);
  EXPECT_EQ(Play.EndState, 1);
}

TEST_F(BoardPass, GridValuesOutsideTheKindsNeverCountAsClear) {
  for (int value : {-2, -9999, INT_MIN, 300, 5000, INT_MAX}) {
    SCOPED_TRACE(value);
    StartEmptyPlay(1);
    StageRecord.Grid[Cell(7, 7)] = value;
    DrawBoard();
    DrawBoard();
    EXPECT_EQ(Play.FreeCellCount, 549);
    EXPECT_EQ(Play.EndState, 0);
    EXPECT_EQ(StageRecord.Grid[Cell(7, 7)], value);
  }
}

}  // namespace

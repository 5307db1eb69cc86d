// The fast block test against the literal scan of all 550 cells: thousands of frames with hundreds
// of balls from one seed, every ball and every cell compared after every frame.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "play/balls.h"
#include "play/bar.h"
#include "play/board.h"
#include "play/play_state.h"
#include "support_play_state.h"

namespace {

constexpr int kFrames = 2000;
constexpr int kStartBalls = 300;
constexpr int kHalfTime = kFrames / 2;

struct WorldState {
  BallSlots balls;
  BoardCells board;
  int32_t grid[550];
  int stageScore, ballsOnScreen, powerMode, ballSteps, experience;

  static WorldState Take() {
    WorldState w;
    w.balls = Balls;
    w.board = Board;
    std::memcpy(w.grid, StageRecord.Grid, sizeof w.grid);
    w.stageScore = Play.StageScore;
    w.ballsOnScreen = Play.BallsOnScreen;
    w.powerMode = Play.PowerMode;
    w.ballSteps = StageRecord.BallSteps;
    w.experience = SaveRecord.Experience;
    return w;
  }
};

class BallOracle : public PlayInProcess {
 protected:
  // A crowded board of every behaviour a ball meets (walls of unbreakables, arrows, ball sources,
  // items, power-ups, breakable blocks) and hundreds of balls; the layout comes from its own
  // generator, the game's chance from the host's seed.
  static void BuildWorld() {
    StartEmptyPlay(6, 20240601);
    std::mt19937 layout(7);
    const int kinds[] = {0,  3,  9,  10, 15, 24, 30, 45, 52, 78, 79, 79, 80,  81,
                         82, 83, 84, 85, 86, 87, 88, 90, 91, 92, 93, 94, 124, 200};
    for (int cell = 0; cell < 550; ++cell) {
      if (layout() % 100 < 45) continue;  // leave room to fly
      StageRecord.Grid[cell] = kinds[layout() % std::size(kinds)];
    }
    for (int i = 0; i < kStartBalls; ++i)
      PutBallInPlay(i, 45.0f + layout() % 775, 45.0f + layout() % 700, layout() % 8);
    SaveRecord.BallStock = 200;
    Play.BarY = BarHomeY;
  }

  // One frame of the ball side of play; the bar sweeps to and fro, and in the second half the
  // stage is over, so the floor closes and the bar stops catching.
  static void RunFrame(int frame, BallBlockTest test) {
    Play.BarX = 100 + (frame * 7) % 650;
    if (frame == kHalfTime && Play.EndState == 0) Play.EndState = 2;
    RunPowerModeStep();
    UpdateBalls(test);
    StepBoard();
  }
};

TEST_F(BallOracle, FastBlockTestGivesBitIdenticalResultsToTheFullScan) {
  std::vector<WorldState> fast;
  fast.reserve(kFrames);
  BuildWorld();
  for (int frame = 0; frame < kFrames; ++frame) {
    RunFrame(frame, CollideBallWithBlocks);
    fast.push_back(WorldState::Take());
  }
  BuildWorld();
  int mostBalls = 0, cellsTouched = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    RunFrame(frame, CollideBallWithBlocksAllCells);
    const WorldState literal = WorldState::Take();
    const WorldState& f = fast[frame];
    for (int i = 0; i < kBallSlots; ++i) {
      ASSERT_EQ(std::memcmp(&f.balls.BallX[i], &literal.balls.BallX[i], 4), 0)
          << "frame " << frame << " ball " << i;
      ASSERT_EQ(std::memcmp(&f.balls.BallY[i], &literal.balls.BallY[i], 4), 0)
          << "frame " << frame << " ball " << i;
      ASSERT_EQ(f.balls.BallState[i], literal.balls.BallState[i])
          << "frame " << frame << " ball " << i;
      ASSERT_EQ(f.balls.BallDir[i], literal.balls.BallDir[i]) << "frame " << frame << " ball " << i;
    }
    for (int cell = 0; cell < 550; ++cell) {
      ASSERT_EQ(f.board.CellState[cell], literal.board.CellState[cell])
          << "frame " << frame << " cell " << cell;
      ASSERT_EQ(std::memcmp(&f.board.BlockScale[cell], &literal.board.BlockScale[cell], 4), 0)
          << "frame " << frame << " cell " << cell;
      ASSERT_EQ(f.grid[cell], literal.grid[cell]) << "frame " << frame << " cell " << cell;
    }
    ASSERT_EQ(f.stageScore, literal.stageScore) << "frame " << frame;
    ASSERT_EQ(f.ballsOnScreen, literal.ballsOnScreen) << "frame " << frame;
    ASSERT_EQ(f.powerMode, literal.powerMode) << "frame " << frame;
    ASSERT_EQ(f.ballSteps, literal.ballSteps) << "frame " << frame;
    ASSERT_EQ(f.experience, literal.experience) << "frame " << frame;
    mostBalls = std::max(mostBalls, literal.ballsOnScreen);
    for (int cell = 0; cell < 550; ++cell)
      cellsTouched += literal.board.CellState[cell] != CellIntact;
  }
  // The run really exercised the board: many balls, many touches.
  EXPECT_GE(mostBalls, kStartBalls);
  EXPECT_GT(cellsTouched, 1000);
  EXPECT_GT(fast.back().stageScore, 0);
}

}  // namespace

// The board in-process: what a touched block of each kind leads to (the pattern it starts
// included), in which order, and the shrinking and clear count of StepBoard.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "play/board.h"
#include "play/bullet_pool.h"
#include "play/patterns.h"
#include "play/shape_file.h"
#include "play/play_state.h"
#include "play/results.h"
#include "core/shell_state.h"
#include "support_play_state.h"
#include "support_run.h"

namespace {

constexpr int kColumn = 3, kRow = 4;  // the touched cell, centred at (144, 176)
constexpr int kNoPattern = -1;

class BoardPass : public PlayInProcess {};

// What a pattern start leaves at the touched cell: its 200 bullet slots and its emitter mode, and
// the scene (a shape file that cannot be read leads to the error screen).
struct CellPatternTrace {
  std::array<int, kBulletSlotsPerCell> kind, image;
  std::array<float, kBulletSlotsPerCell> x, y, speed, size, angle, scale;
  int patternState, scene;
  bool operator==(const CellPatternTrace&) const = default;

  static CellPatternTrace Take() {
    CellPatternTrace t;
    const int cell = kColumn * kGridRows + kRow;
    for (int slot = 0; slot < kBulletSlotsPerCell; ++slot) {
      const int e = BulletEntry(cell, slot);
      t.kind[slot] = Bullets.BulletKind[e];
      t.image[slot] = Bullets.BulletImage[e];
      t.x[slot] = Bullets.BulletX[e];
      t.y[slot] = Bullets.BulletY[e];
      t.speed[slot] = Bullets.BulletSpeed[e];
      t.size[slot] = Bullets.BulletSize[e];
      t.angle[slot] = Bullets.BulletAngle[e];
      t.scale[slot] = Bullets.BulletScale[e];
    }
    t.patternState = Emitters.PatternState[cell];
    t.scene = Shell.Scene;
    return t;
  }
};

// The kind table runs in a folder whose 29 shape files all differ: file n (argument n) holds n + 1
// bullets of image n, so the shape patterns show which file they read.
class KindTable : public PlayInProcess {
 protected:
  void SetUp() override {
    PlayInProcess::SetUp();
    startDir_ = std::filesystem::current_path();
    folder_ = MakeGameFolder(false);
    std::filesystem::create_directories(folder_ + "/System");
    std::filesystem::current_path(folder_);
    for (int argument = 0; argument < kShapeFileCount; ++argument) {
      BulletShape shape = {};
      for (int i = 0; i <= argument; ++i) {
        shape.kind[i] = 1;
        shape.image[i] = argument;
        shape.speed[i] = 2.0f;
        shape.size[i] = 6.0f;
        shape.angle[i] = 0.1f * i;
      }
      uint8_t bytes[kShapeFileBytes];
      EncodeBulletShape(shape, bytes);
      char path[64];
      ASSERT_TRUE(BulletShapePath(argument, path, sizeof path));
      WriteWholeFile(path, std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    }
  }
  void TearDown() override {
    std::filesystem::current_path(startDir_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path startDir_;
  std::string folder_;
};

struct KindCase {
  int kind;
  int score, experience;
  bool counted;
  int pattern, argument;  // passed to StartBlockPattern; kNoPattern: none started
  int cellAfter;          // CellState after the pass
  std::function<bool()> effect = [] { return true; };
};

// Every group of kinds at its first and last kind. The pattern is checked against a start of the
// same pattern and argument made directly, in the same state.
TEST_F(KindTable, EachKindRowAddsItsScoreExperienceCountEffectPatternAndFate) {
  constexpr int N = kNoPattern;
  const KindCase cases[] = {
      {0, 0, 0, true, N, 0, CellIntact, [] { return Play.BallSoundFlag == 1; }},
      {9, 0, 0, true, N, 0, CellIntact},
      {10, 200, 1, true, 0, 0, -10},
      {19, 200, 1, true, 0, 9, -19},
      {20, 300, 1, true, 1, 10, -20},
      {24, 300, 1, true, 1, 14, -24},
      {25, 1000, 2, true, 2, 0, -25},
      {28, 1000, 2, true, 2, 3, -28},
      {29, 1000, 2, true, 2, 7, -29},
      {30, 400, 2, true, 3, 0, -30},
      {34, 400, 2, true, 3, 4, -34},
      {35, 400, 3, true, 4, 1, 35},  // emitting: stays touched until its pattern ends
      {36, 600, 3, true, 5, 7, 36},
      {37, 1400, 4, true, 6, 6, 37},
      {38, 500, 2, true, 7, 7, 38},
      {39, 1300, 2, true, 8, 8, 39},
      {40, 1200, 2, true, 9, 0, 40},
      {41, 1200, 8, true, 10, 4, -41},
      {45, 1200, 8, true, 10, 8, -45},
      {46, 1800, 8, true, 11, 0, -46},
      {49, 1800, 8, true, 11, 3, -49},
      {50, 1000, 3, true, 12, 0, -50},
      {51, 1000, 3, true, 12, 1, -51},
      {52, 1000, 2, true, 12, 2, -52},
      {77, 1000, 2, true, 12, 27, -77},
      {78, 50, 1, true, N, 0, -78,
       [] {
         return Play.BallsOnScreen == 1 && Balls.BallState[0] == 2 && Balls.BallX[0] == 144 &&
                Balls.BallY[0] == 176 && Play.BallSoundFlag == 1;
       }},
      {80, 50, 1, true, N, 0, -80, [] { return SaveRecord.Lives == 6; }},
      {81, 50, 1, true, N, 0, -81, [] { return Play.PowerMode == 1 && Play.PowerTimer == 400; }},
      {82, 5000, 1, true, N, 0, -82, [] { return Play.PowerMode == 2 && Play.PowerTimer == 240; }},
      {83, 50, 1, true, N, 0, -83, [] { return SaveRecord.Bombs == 5; }},
      {84, 50, 1, true, N, 0, -84, [] { return Play.TargetHalfWidth == 80; }},
      {85, 50, 1, true, N, 0, -85, [] { return Play.TargetHalfWidth == 40; }},
      {86, 50, 1, true, N, 0, -86, [] { return StageRecord.BallSteps == 4; }},
      {87, 50, 1, true, N, 0, -87, [] { return StageRecord.BallSteps == 2; }},
      {88, 50, 1, true, N, 0, -88, [] { return Play.PowerMode == 3 && Play.PowerTimer == 240; }},
      {89, 50, 1, true, N, 0, -89, [] { return Play.LaserState == -1; }},
      {94, 900, 2, true, 14, 0, -94},
      {102, 900, 2, true, 14, 8, -102},
      {103, 4500, 2, true, 15, 22, -103},
      {104, 3200, 3, true, 16, 15, 104},
      {112, 3200, 3, true, 16, 23, 112},
      {113, 1200, 4, true, 17, 28, -113},
      {114, 1800, 3, true, 18, 0, 114},
      {116, 1800, 3, true, 18, 2, 116},
      {117, 1800, 3, true, 19, 3, 117},
      {119, 1800, 3, true, 19, 5, 119},
      {120, 1800, 3, true, 20, 5, 120},
      {123, 1800, 3, true, 20, 8, 123},
      {124, 0, 0, false, N, 0, 124},  // no behaviour: touched for good
      {299, 0, 0, false, N, 0, 299},
      {300, 0, 0, false, N, 0, 300},  // outside the kinds: the same, and nothing indexed by it
  };
  StartEmptyPlay(3);
  const CellPatternTrace nothingStarted = CellPatternTrace::Take();
  for (const KindCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    CellPatternTrace expected = nothingStarted;
    if (c.pattern != kNoPattern) {
      StartEmptyPlay(3);
      StartBlockPattern(c.pattern, c.argument, kColumn, kRow);
      expected = CellPatternTrace::Take();
      ASSERT_NE(expected, nothingStarted) << "pattern " << c.pattern << " started nothing";
    }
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
    EXPECT_TRUE(CellPatternTrace::Take() == expected)
        << "not pattern " << c.pattern << " with argument " << c.argument;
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
  // Touched at phase 6 it gives its ball at once, and the phase cycles 0..6 back to 0.
  TouchBlock(kColumn, kRow, 79);
  ResolveBlockHits();
  EXPECT_EQ(Play.BallsOnScreen, 2);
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

TEST_F(BoardPass, ADestroyedBlockShrinksAndEmptiesOnTheTwentyFirstStep) {
  StageRecord.Grid[Cell(0, 0)] = 10;
  StageRecord.Grid[Cell(24, 21)] = 124;  // keeps the stage from clearing
  Board.CellState[Cell(0, 0)] = -10;
  float expected = 1.0f;
  for (int step = 1; step <= 20; ++step) {
    EXPECT_FLOAT_EQ(Board.BlockScale[Cell(0, 0)], expected) << "step " << step;
    StepBoard();
    expected -= 0.05f;
    EXPECT_EQ(StageRecord.Grid[Cell(0, 0)], 10) << "step " << step;
  }
  EXPECT_LT(Board.BlockScale[Cell(0, 0)], 0.0f);
  StepBoard();
  EXPECT_EQ(StageRecord.Grid[Cell(0, 0)], -1);
  EXPECT_EQ(Play.FreeCellCount, 549);
  EXPECT_EQ(Play.EndState, 0);
}

TEST_F(BoardPass, OnlyUnbreakablesItemsAndArrowsLeftClearsTheStage) {
  const int kinds[] = {0, 9, 78, 83, 89, 90, 93};
  for (int i = 0; i < 7; ++i) StageRecord.Grid[Cell(i, 0)] = kinds[i];
  StepBoard();
  EXPECT_EQ(Play.FreeCellCount, 550);
  EXPECT_EQ(Play.EndState, 1);
}

// The bytes of every record the play's drawing could touch.
std::vector<unsigned char> PlayRecordBytes() {
  std::vector<unsigned char> bytes;
  auto add = [&bytes](const auto& record) {
    const auto* first = reinterpret_cast<const unsigned char*>(&record);
    bytes.insert(bytes.end(), first, first + sizeof record);
  };
  add(Play);
  add(Board);
  add(StageRecord);
  add(SaveRecord);
  return bytes;
}

// Drawn halfway through their motions (a block shrinking, one about to go, the popup rising, the
// warning fading in), the board and the overlays leave every record as it was.
TEST_F(BoardPass, DrawingChangesNoState) {
  StageRecord.Grid[Cell(0, 0)] = 10;
  Board.CellState[Cell(0, 0)] = -10;
  Board.BlockScale[Cell(0, 0)] = 0.5f;
  StageRecord.Grid[Cell(1, 0)] = 11;
  Board.CellState[Cell(1, 0)] = -11;
  Board.BlockScale[Cell(1, 0)] = -0.05f;
  Play.LevelUpPopup = 1;
  Play.LevelUpPopupY = 300;
  Play.LevelUpPopupAlpha = 100;
  SaveRecord.Lives = 1;
  SaveRecord.SpareLives = 0;
  Play.LastLifeWarningAlpha = 50;
  const std::vector<unsigned char> before = PlayRecordBytes();
  DrawBoard();
  DrawLevelUpPopup();
  DrawLastLifeWarning();
  EXPECT_TRUE(PlayRecordBytes() == before);
}

// One intact block beside 549 empty cells: the kinds at each edge of the groups that count as
// clear, and grid values outside the kinds, which never do (nor change).
TEST_F(BoardPass, EachGridValueCountsAsClearOrNot) {
  struct ClearCase {
    int value;
    bool clear;
  };
  const ClearCase cases[] = {
      {0, true},      {9, true},        {10, false},  {77, false},   {78, true},
      {93, true},     {94, false},      {123, false}, {124, false},  {299, false},
      {-2, false},    {-9999, false},   {300, false}, {5000, false}, {INT_MIN, false},
      {INT_MAX, false},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.value);
    StartEmptyPlay(1);
    StageRecord.Grid[Cell(7, 7)] = c.value;
    StepBoard();
    StepBoard();
    EXPECT_EQ(Play.FreeCellCount, c.clear ? 550 : 549);
    EXPECT_EQ(Play.EndState, c.clear ? 1 : 0);
    EXPECT_EQ(StageRecord.Grid[Cell(7, 7)], c.value);
  }
}

}  // namespace

// Pattern starts: what every immediate pattern writes, the emitter modes' volleys, and the end
// of an emitter destroying its block.
#include <cmath>
#include <set>
#include <tuple>

#include "support_host.h"
#include "support_bullets.h"

namespace {

// Cell (5, 3) is the block most tests below fire from.
constexpr int kColumn = 5, kRow = 3;  // centre (208, 144); the bar straight below aims at 90 deg

// The turn between two headings, in degrees, reduced to -180..180.
double TurnBetween(float radians, double degrees) {
  // Radians are turned into degrees, and std::remainder with 360 brings the difference into
  // -180..180. For example, 340 against -20 gives 0, and 6π rad against 1080 gives 0.
  return std::remainder(radians * 180.0 / M_PI - degrees, 360.0);
}

// Each Spot is one expected bullet. nth picks it from the cell's live list, and slot must match
// its entry; the other fields are compared one by one.
struct Spot {
  int nth;  // the nth live bullet of the cell, in slot order
  int slot, kind;
  float x, y, speed, size, headingDegrees;
  int image;
};
// Each ImmediateCase is one pattern start: the pattern number and its argument, the total number
// of live bullets it must make, and a sample of them.
struct ImmediateCase {
  int pattern, argument, count;
  std::vector<Spot> spots;
};

class Patterns : public BulletTest {
 protected:
  void SetUp() override {
    BulletTest::SetUp();
    // With the bar straight below the block at (208, 753), aimed patterns point at 90 degrees,
    // which is toward growing y.
    PlaceBar(208, 753);
  }
};

TEST_F(Patterns, ImmediatePatternsWriteTheirBulletsAtOnce) {
  // Most rows give their bullets the argument as image. Pattern 2 with argument 2 makes a ring of
  // 18 bullets 20 degrees apart: nth 0 at 0, nth 9 at 180 and nth 17 at 340.
  const std::vector<ImmediateCase> cases = {
      {0, 3, 1, {{0, 0, 1, 208, 144, 5.0f, 10.0f, 90, 3}}},
      {1, 4, 1, {{0, 0, 1, 208, 144, 6.0f, 20.0f, 90, 4}}},
      {2, 2, 18, {{0, 0, 1, 208, 144, 5.0f, 10.0f, 0, 2}, {9, 9, 1, 208, 144, 5.0f, 10.0f, 180, 2},
                  {17, 17, 1, 208, 144, 5.0f, 10.0f, 340, 2}}},
      {3, 1, 6, {{0, 0, 1, 208, 144, 2.0f, 20.0f, 90, 1}, {5, 5, 1, 208, 144, 5.0f, 20.0f, 90, 1}}},
      {10, 5, 78, {{0, 0, 1, 32, -15, 2.5f, 10.0f, 44.928291f, 5},
                   {19, 19, 1, 792, -15, 2.5f, 10.0f, 132.058535f, 5},
                   {20, 20, 1, 32, 783, 2.5f, 10.0f, -44.928291f, 5},
                   {40, 40, 1, -15, 32, 2.5f, 10.0f, 38.219443f, 5},
                   {58, 58, 1, -15, 752, 2.5f, 10.0f, -39.463473f, 5},
                   {59, 59, 1, 847, 32, 2.5f, 10.0f, 139.695631f, 5},
                   {77, 77, 1, 847, 752, 2.5f, 10.0f, -138.435089f, 5}}},
      {11, 0, 156, {{0, 0, 1, 32, 17, 3.0f, 10.0f, 110, 0}, {19, 19, 1, 1172, 17, 3.0f, 10.0f, 110, 0},
                    {20, 20, 1, 32, 17, 3.0f, 10.0f, 70, 0}, {40, 40, 1, 32, 783, 3.0f, 10.0f, 290, 0},
                    {60, 60, 1, 32, 783, 3.0f, 10.0f, 250, 0}, {80, 80, 1, -15, 32, 3.0f, 10.0f, 340, 0},
                    {99, 99, 1, -15, 32, 3.0f, 10.0f, 20, 0}, {118, 118, 1, 847, 32, 3.0f, 10.0f, 200, 0},
                    {155, 155, 1, 847, 1112, 3.0f, 10.0f, 160, 0}}},
      {14, 6, 20, {{0, 0, 4, 208, 868, 6.0f, 255.0f, 260, 25}, {4, 4, 4, 208, 868, 6.0f, 255.0f, 280, 25},
                   {5, 5, 5, 190.635182f, 769.519225f, 6.0f, 5.0f, 260, 6},
                   {9, 9, 5, 225.364818f, 769.519225f, 6.0f, 5.0f, 280, 6}}},
      {15, 22, 8, {{0, 0, 3, 208, 144, 4.0f, 7.0f, 0, 22}, {7, 7, 3, 208, 144, 4.0f, 7.0f, 315, 22}}},
  };
  for (const ImmediateCase& c : cases) {
    SCOPED_TRACE("pattern " + std::to_string(c.pattern));
    SetUp();
    // Sizes pre-filled with 7 show which patterns write a size. Pattern 15's bullets keep the 7,
    // while the others overwrite it.
    for (int slot = 0; slot < 8; ++slot) Bullets.BulletSize[BulletEntry(Cell(kColumn, kRow), slot)] = 7.0f;
    StartBlockPattern(c.pattern, c.argument, kColumn, kRow);
    const std::vector<int> live = LiveIn(Cell(kColumn, kRow));
    ASSERT_EQ(static_cast<int>(live.size()), c.count);
    EXPECT_EQ(LiveCount(), c.count);  // nothing outside the block's own cell
    // An immediate pattern leaves the cell's pattern state at 0. Emitting patterns set a mode
    // there instead.
    EXPECT_EQ(Emitters.PatternState[Cell(kColumn, kRow)], 0);
    for (const Spot& s : c.spots) {
      SCOPED_TRACE("bullet " + std::to_string(s.nth));
      const int e = live[static_cast<size_t>(s.nth)];
      EXPECT_EQ(e, BulletEntry(Cell(kColumn, kRow), s.slot));
      EXPECT_EQ(Bullets.BulletKind[e], s.kind);
      EXPECT_NEAR(Bullets.BulletX[e], s.x, 1e-3);
      EXPECT_NEAR(Bullets.BulletY[e], s.y, 1e-3);
      EXPECT_FLOAT_EQ(Bullets.BulletSpeed[e], s.speed);
      EXPECT_FLOAT_EQ(Bullets.BulletSize[e], s.size);
      // Headings are compared modulo 360, so a stored -20 degrees matches an expected 340.
      EXPECT_NEAR(TurnBetween(Bullets.BulletAngle[e], s.headingDegrees), 0.0, 1e-3);
      EXPECT_EQ(Bullets.BulletImage[e], s.image);
    }
  }
}

// Pattern 15 gives all its bullets scale 0.2. Pattern 14 gives all twenty scale 1.0, and its
// second ten are drawn at random.
TEST_F(Patterns, BeamsAndFountainSetTheirScale) {
  StartBlockPattern(15, 22, kColumn, kRow);
  for (int e : LiveIn(Cell(kColumn, kRow))) EXPECT_FLOAT_EQ(Bullets.BulletScale[e], 0.2f);
  SetUp();
  StartBlockPattern(14, 6, kColumn, kRow);
  const std::vector<int> live = LiveIn(Cell(kColumn, kRow));
  ASSERT_EQ(live.size(), 20u);
  std::set<float> speeds;
  // Random bullets can only be range-checked: speed 5.5 to 6.5 and heading 250 to 285 degrees,
  // with a little float slack.
  for (int slot = 10; slot < 20; ++slot) {
    const int e = live[static_cast<size_t>(slot)];
    EXPECT_EQ(Bullets.BulletKind[e], 5);
    EXPECT_FLOAT_EQ(Bullets.BulletX[e], 208.0f);
    EXPECT_FLOAT_EQ(Bullets.BulletY[e], 778.0f);
    EXPECT_GE(Bullets.BulletSpeed[e], 5.5f - 1e-5f);
    EXPECT_LE(Bullets.BulletSpeed[e], 6.5f + 1e-5f);
    const double turn = TurnBetween(Bullets.BulletAngle[e], 250.0);
    EXPECT_GE(turn, -1e-3);
    EXPECT_LE(turn, 35.0 + 1e-3);
    speeds.insert(Bullets.BulletSpeed[e]);
  }
  EXPECT_GT(speeds.size(), 1u);  // drawn by chance, not all alike
  for (int e : live) EXPECT_FLOAT_EQ(Bullets.BulletScale[e], 1.0f);
}

TEST_F(Patterns, NumbersThatNameNoPatternStartNothing) {
  // The numbers 13, 21, -1 and 99 start no pattern. Column 25 and row -1 lie outside the grid and
  // are refused as well.
  for (int pattern : {13, 21, -1, 99}) {
    StartBlockPattern(pattern, 0, kColumn, kRow);
    EXPECT_EQ(LiveCount(), 0);
    EXPECT_EQ(Bullets.BulletKind[BulletEntry(Cell(kColumn, kRow), 0)], 0);
    EXPECT_EQ(Emitters.PatternState[Cell(kColumn, kRow)], 0);
  }
  StartBlockPattern(0, 0, 25, 0);  // outside the grid
  StartBlockPattern(0, 0, 0, -1);
  EXPECT_EQ(LiveCount(), 0);
}

// Pattern 11's bullets start at fixed field positions whatever the block. Those from a left-edge
// block and those from the far corner must match after one pass.
TEST_F(Patterns, CrossingDiagonalsCoverTheFieldFromAnyBlock) {
  StartBlockPattern(11, 0, 0, 10);  // a block on the left edge
  UpdateBullets();
  std::vector<std::pair<float, float>> fromLeft;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int e : LiveIn(Cell(0, 10))) {
    fromLeft.emplace_back(Bullets.BulletX[e], Bullets.BulletY[e]);
    minX = std::min(minX, Bullets.BulletX[e]);
    maxX = std::max(maxX, Bullets.BulletX[e]);
    minY = std::min(minY, Bullets.BulletY[e]);
    maxY = std::max(maxY, Bullets.BulletY[e]);
  }
  // The first pass removed the bullets that start beyond x 912 or y 898: 5 of each top and
  // bottom row, 4 of each side row.
  EXPECT_EQ(fromLeft.size(), 156u - 4 * 5 - 4 * 4);
  EXPECT_LT(minX, 32.0f);
  EXPECT_GT(maxX, 832.0f);
  EXPECT_LT(minY, 32.0f);
  EXPECT_GT(maxY, 768.0f);
  SetUp();
  StartBlockPattern(11, 0, 24, 21);
  UpdateBullets();
  std::vector<std::pair<float, float>> fromRight;
  for (int e : LiveIn(Cell(24, 21))) fromRight.emplace_back(Bullets.BulletX[e], Bullets.BulletY[e]);
  // Same positions in the same slot order, because both lists are read from the cell's slots in
  // order.
  EXPECT_EQ(fromLeft, fromRight);
}

// 150 slots are pre-filled. Kind 1 counts as live, while kind -1 is not live but still taken, so
// pattern 10's 78 bullets fit only into the 50 free slots and stop there.
TEST_F(Patterns, FreeSlotPatternsSkipTakenSlotsAndStopWhenTheCellIsFull) {
  const int cell = Cell(kColumn, kRow);
  for (int slot = 0; slot < 150; ++slot) Bullets.BulletKind[BulletEntry(cell, slot)] = slot % 2 ? 1 : -1;
  StartBlockPattern(10, 0, kColumn, kRow);  // 78 bullets, 50 slots left
  for (int slot = 0; slot < 150; ++slot)
    EXPECT_EQ(Bullets.BulletKind[BulletEntry(cell, slot)], slot % 2 ? 1 : -1);
  // The 75 odd slots of kind 1, plus the 50 new bullets.
  EXPECT_EQ(LiveIn(cell).size(), 75u + 50u);
  EXPECT_EQ(FindFreeBulletSlot(cell), -1);
  // Slot 150 is the first free one, and it gets the pattern's first wall bullet at x 32.
  EXPECT_FLOAT_EQ(Bullets.BulletX[BulletEntry(cell, 150)], 32.0f);  // the walls' first bullet
}

// Emitting patterns: a template in slot 0, then volleys from the emitter pass.
struct EmitterCase {
  // period is the number of frames between volleys, volleys the count fired, perVolley the bullets
  // each adds, and kind the kind those bullets get.
  int pattern, argument, mode;
  int period, volleys, perVolley, kind;
};

// A positive CellState starts the emitter, which ends by negating the block kind. Mode 1, for
// example, fires at frames 0, 10, …, 90.
TEST_F(Patterns, EmittersFireTheirVolleysAndThenDestroyTheBlock) {
  const EmitterCase cases[] = {
      {4, 1, 1, 10, 10, 3, 1},  {5, 7, 2, 4, 30, 3, 1},  {6, 6, 3, 4, 30, 3, 1},
      {7, 7, 4, 3, 54, 1, 1},   {8, 8, 5, 2, 72, 1, 1},  {9, 0, 6, 3, 35, 1, 1},
      {16, 15, 7, 2, 60, 1, 3}, {18, 0, 8, 7, 5, 36, 1}, {19, 3, 9, 8, 5, 36, 7},
      {20, 5, 10, 1, 150, 1, 8},
  };
  for (const EmitterCase& c : cases) {
    SCOPED_TRACE("pattern " + std::to_string(c.pattern));
    SetUp();
    const int cell = Cell(kColumn, kRow), blockKind = 40;
    Board.CellState[cell] = blockKind;  // touched, resolved: it starts its pattern
    StartBlockPattern(c.pattern, c.argument, kColumn, kRow);
    const int first = BulletEntry(cell, 0);
    EXPECT_EQ(Bullets.BulletKind[first], BulletTemplate);
    EXPECT_EQ(Bullets.BulletImage[first], c.argument);
    EXPECT_EQ(Emitters.PatternState[cell], c.mode);
    EXPECT_EQ(LiveCount(), 0);

    std::vector<int> volleyFrames;
    int made = 0;
    // The 1000-frame cap makes a stuck emitter fail the test instead of hanging it.
    for (int frame = 0; frame < 1000 && Emitters.PatternState[cell] != 0; ++frame) {
      EXPECT_EQ(Board.CellState[cell], blockKind);
      RunEmitters();  // without the bullet pass nothing moves or leaves
      const int now = static_cast<int>(LiveIn(cell).size());
      // Without the bullet pass no bullet leaves, so growth in the live count marks a volley.
      if (now > made) {
        EXPECT_EQ(now - made, c.perVolley);
        volleyFrames.push_back(frame);
      }
      made = now;
    }
    ASSERT_EQ(static_cast<int>(volleyFrames.size()), c.volleys);
    EXPECT_EQ(volleyFrames.front(), 0);  // an idle cell's timer has long passed the period
    EXPECT_EQ(volleyFrames.back(), c.period * (c.volleys - 1));
    for (size_t i = 1; i < volleyFrames.size(); ++i)
      EXPECT_EQ(volleyFrames[i] - volleyFrames[i - 1], c.period);
    EXPECT_EQ(Board.CellState[cell], -blockKind);  // destroyed: it shrinks away
    EXPECT_EQ(Bullets.BulletKind[first], BulletTemplate);
    for (int e : LiveIn(cell)) {
      EXPECT_EQ(Bullets.BulletKind[e], c.kind);
      EXPECT_FLOAT_EQ(Bullets.BulletX[e], 208.0f);
      EXPECT_FLOAT_EQ(Bullets.BulletY[e], 144.0f);
    }
    // One more run after the end must add nothing.
    RunEmitters();
    EXPECT_EQ(static_cast<int>(LiveIn(cell).size()), made);  // ended: no more volleys
  }
}

// Each volley turns the aim by a fixed step, and the stored angle keeps growing without wrapping.
TEST_F(Patterns, SpiralAndWhirlEmittersTurnEachVolley) {
  const int cell = Cell(kColumn, kRow);
  StartBlockPattern(7, 7, kColumn, kRow);  // mode 4: 54 bullets, 20 degrees apart
  while (Emitters.PatternState[cell] != 0) RunEmitters();
  std::vector<int> live = LiveIn(cell);
  ASSERT_EQ(live.size(), 54u);
  for (size_t n = 0; n < live.size(); ++n) {
    EXPECT_NEAR(TurnBetween(Bullets.BulletAngle[live[n]], 20.0 * (n + 1)), 0.0, 1e-3);
    EXPECT_FLOAT_EQ(Bullets.BulletSpeed[live[n]], 4.0f);
  }
  // The raw angle is checked: 54 × 20 = 1080 degrees, which is 6π.
  EXPECT_NEAR(Bullets.BulletAngle[live.back()], 6 * M_PI, 1e-4);  // three full turns

  SetUp();
  StartBlockPattern(8, 7, kColumn, kRow);  // mode 5: speeds rise by 0.02 a volley
  while (Emitters.PatternState[cell] != 0) RunEmitters();
  live = LiveIn(cell);
  ASSERT_EQ(live.size(), 72u);
  // Mode 5's n-th bullet has speed 2.5 + 0.02·(n+1): 2.52 first and 3.94 last.
  EXPECT_NEAR(Bullets.BulletSpeed[live.front()], 2.52f, 1e-5);
  EXPECT_NEAR(Bullets.BulletSpeed[live.back()], 2.5f + 0.02f * 72, 1e-4);

  SetUp();
  StartBlockPattern(20, 5, kColumn, kRow);  // mode 10: 150 kind-8 bullets, one a frame
  while (Emitters.PatternState[cell] != 0) RunEmitters();
  live = LiveIn(cell);
  ASSERT_EQ(live.size(), 150u);
  for (size_t n = 0; n < live.size(); ++n)
    EXPECT_NEAR(TurnBetween(Bullets.BulletAngle[live[n]], 30.0 * (n + 1)), 0.0, 1e-3);
}

TEST_F(Patterns, SweepingEmittersWobbleAboutTheirAim) {
  const int cell = Cell(kColumn, kRow);
  StartBlockPattern(6, 0, kColumn, kRow);  // mode 3: three bullets 120 degrees apart about the aim
  RunEmitters();
  std::vector<int> live = LiveIn(cell);
  ASSERT_EQ(live.size(), 3u);
  // The first volley of mode 3 spreads three bullets 120 degrees apart around 90 + 25. The sweep
  // value is 20 after that volley.
  for (int i = 0; i < 3; ++i)  // the first wobble is 25 cos 0 = 25 degrees
    EXPECT_NEAR(TurnBetween(Bullets.BulletAngle[live[i]], 90.0 + 25.0 + 120.0 * i), 0.0, 1e-3);
  EXPECT_FLOAT_EQ(Emitters.EmitterSweep[cell], 20.0f);

  SetUp();
  // Mode 6 stays within 20 degrees of 90 and picks images 0 to 9 at random, so more than one image
  // must appear.
  StartBlockPattern(9, 0, kColumn, kRow);  // mode 6: within 20 degrees of the aim, random images
  while (Emitters.PatternState[cell] != 0) RunEmitters();
  std::set<int> images;
  for (int e : LiveIn(cell)) {
    EXPECT_LE(std::abs(TurnBetween(Bullets.BulletAngle[e], 90.0)), 20.0 + 1e-3);
    EXPECT_GE(Bullets.BulletImage[e], 0);
    EXPECT_LE(Bullets.BulletImage[e], 9);
    images.insert(Bullets.BulletImage[e]);
  }
  EXPECT_GT(images.size(), 1u);
}

}  // namespace

namespace {

// A few patterns and an emitter over 250 frames; the live bullets at the end.
std::vector<std::tuple<int, int, float, float>> RunScenario() {
  Board.CellState[BulletTest::Cell(10, 5)] = 35;
  StartBlockPattern(2, 1, 3, 3);
  StartBlockPattern(4, 2, 10, 5);
  StartBlockPattern(14, 3, 20, 10);
  for (int frame = 0; frame < 250; ++frame) {
    // Patterns 9 and 14 draw random values, so the final list depends on the random sequence as
    // well as on the emitter state.
    if (frame == 30) StartBlockPattern(9, 0, 12, 2);
    UpdateBullets();
  }
  std::vector<std::tuple<int, int, float, float>> live;
  for (int e = 0; e < kBulletSlots; ++e)
    if (Bullets.BulletKind[e] != 0)
      live.emplace_back(e, Bullets.BulletKind[e], Bullets.BulletX[e], Bullets.BulletY[e]);
  return live;
}

// Reset, then re-seed and restore the rest of the stage entry; a second run must then give exactly
// the same bullets.
TEST_F(Patterns, TheStageEntryResetMakesAPlayRepeatExactly) {
  const auto first = RunScenario();
  ASSERT_FALSE(first.empty());
  ResetBulletsForStage();
  for (int cell = 0; cell < kGridCells; ++cell) {
    ASSERT_EQ(Emitters.PatternState[cell], 0);
    ASSERT_EQ(Emitters.EmitterShots[cell], 0.0f);
    ASSERT_EQ(Emitters.EmitterSweep[cell], 0.0f);
    ASSERT_EQ(Emitters.EmitterAim[cell], 0.0f);
    ASSERT_EQ(Emitters.EmitterTimer[cell], 100);  // kept: every cell has counted back up to 100
  }
  EXPECT_EQ(LiveCount(), 0);
  for (int e = 0; e < kBulletSlots; ++e) ASSERT_EQ(Bullets.BulletKind[e], 0);
  const HostOptions options = HostGetOptions();
  // Options are read back and applied unchanged, which re-seeds the random sequence the scenario
  // draws from.
  HostConfigure(options);  // the same RandInt sequence again
  for (int& state : Board.CellState) state = CellIntact;
  Play.BarHitState = 0;  // the rest of the stage entry
  EXPECT_EQ(RunScenario(), first);
}

}  // namespace

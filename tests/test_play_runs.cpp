// Playing small stages through mirubane-run: launches, the bar, bounces off walls, piercing,
// shrinking blocks and the clear test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support_play.h"

namespace {

// Keeps a stage from clearing: a block with no behaviour in the top-right corner, away from
// every path these tests send a ball along.
TestStage StageWithKeeper() { return TestStage().Set(24, 0, 124); }

// A ball launched at (x0, 751) with Z moves (-1, -1) per sub-step after the bar has set it to
// 732: with one sub-step a frame it is at (x0 - 1 - t, 732 - t) at the end of frame 54 + t.
std::string LaunchLeftFromX(int x0) {
  return "0 key C down\n0 mouse " + std::to_string(x0) + " 700\n" +
         std::to_string(kFirstPlayFrame) + " key Z down\n" + std::to_string(kFirstPlayFrame + 1) +
         " key Z up\n";
}

TEST(PlayRun, ALaunchStartsAt751AndTheBarSetsItTo732OnItsFirstSubStep) {
  PlaySetup setup{StageWithKeeper()};
  const std::string script = LaunchLeftFromX(400) + "55 key X down\n56 key X up\n57 key Z down\n" +
                             "58 key Z up\n59 key X down\n60 key X up\n";
  GameRun run = RunPlay(setup, 61, script);
  ASSERT_EQ(run.exitStatus, 0);
  ASSERT_EQ(run.trace.size(), 61u);
  EXPECT_EQ(run.trace[52]["balls"].size(), 0u);  // still fading in: no launch
  const Json& launched = Ball(run.trace[53]);
  EXPECT_EQ(launched["index"].Int(), 0);
  EXPECT_EQ(launched["BallX"].number, 400);
  EXPECT_EQ(launched["BallY"].number, 751);
  EXPECT_EQ(launched["BallDir"].Int(), 4);
  const Json& first = Ball(run.trace[54]);
  EXPECT_EQ(first["BallX"].number, 399);
  EXPECT_EQ(first["BallY"].number, 732);
  EXPECT_EQ(first["BallDir"].Int(), 4);
  // Each launch scores the balls already in play: 0 + 1 + 2 + 3.
  EXPECT_EQ(PlayField(run.trace[53], "StageScore"), 0);
  EXPECT_EQ(PlayField(run.trace[60], "StageScore"), 6);
  EXPECT_EQ(Ball(run.trace[55], 1)["BallDir"].Int(), 0);
  EXPECT_EQ(run.dump["SaveRecord"]["BallStock"].Int(), 16);
}

TEST(PlayRun, ZAndXTogetherWithOneBallLeftLaunchOnlyLeft) {
  PlaySetup setup{StageWithKeeper()};
  setup.save = [](SaveRecordLayout& s) { s.BallStock = 1; };
  GameRun run = RunPlay(setup, 55, "0 key C down\n0 mouse 400 700\n53 key Z down\n53 key X down\n");
  ASSERT_EQ(run.trace.size(), 55u);
  ASSERT_EQ(run.trace[53]["balls"].size(), 1u);
  EXPECT_EQ(Ball(run.trace[53])["BallDir"].Int(), 4);
  EXPECT_EQ(run.dump["SaveRecord"]["BallStock"].Int(), 0);
  EXPECT_EQ(run.dump["play"]["BallsOnScreen"].Int(), 1);
}

TEST(PlayRun, TheBarFollowsTheMouseWithinItsClampAndTheButtonWarpsItHome) {
  struct Step {
    int frame;
    const char* input;
    int barX, barY;
  };
  const Step steps[] = {
      {53, "mouse 5 400", 92, 400},  // half-width 60
      {54, "mouse 400 767", 400, 753},  {55, "mouse 400 40", 400, 47},
      {56, "mouse 1000 300", 772, 300}, {57, "button left down", 772, 753},
      {58, "mouse 300 100", 300, 753},  {59, "button left up", 300, 100},
  };
  std::string script;
  for (const Step& s : steps) script += std::to_string(s.frame) + " " + s.input + "\n";
  GameRun run = RunPlay(PlaySetup{StageWithKeeper()}, 60, script);
  ASSERT_EQ(run.trace.size(), 60u);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.input);
    EXPECT_EQ(PlayField(run.trace[s.frame], "BarX"), s.barX);
    EXPECT_EQ(PlayField(run.trace[s.frame], "BarY"), s.barY);
  }
}

TEST(PlayRun, KeyboardSteeringHandsTheBarBackWhenTheMouseMoves) {
  const std::string script =
      "0 mouse 400 400\n"
      "53 key RIGHT down\n"
      "55 key UP down\n55 key DOWN down\n"  // up and down cancel out
      "57 key LSHIFT down\n"
      "58 key RIGHT up\n58 key UP up\n58 key DOWN up\n58 mouse 300 300\n";
  GameRun run = RunPlay(PlaySetup{StageWithKeeper()}, 60, script);
  ASSERT_EQ(run.trace.size(), 60u);
  // The first keyboard frame sees a mouse that moved since the (never set) remembered position,
  // so the mouse takes the bar back once; from then on the keyboard steers.
  const int expectedX[] = {405, 405, 410, 415, 417, 417, 300};
  for (int f = 53; f <= 59; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(PlayField(run.trace[f], "BarX"), expectedX[f - 53]);
    EXPECT_EQ(PlayField(run.trace[f], "BarY"), f == 59 ? 300 : 400);
  }
  EXPECT_EQ(PlayField(run.trace[57], "KeyboardSteering"), 1);
  EXPECT_EQ(PlayField(run.trace[58], "KeyboardSteering"), 0);
}

TEST(PlayRun, ABallReachingTheTopLeftCornerLeavesDownRight) {
  // From x0 = 733 the ball reaches (41, 41) after 691 sub-steps: both walls at once.
  GameRun run = RunPlay(PlaySetup{StageWithKeeper()}, 747, LaunchLeftFromX(733));
  ASSERT_EQ(run.trace.size(), 747u);
  const Json& before = Ball(run.trace[744]);
  EXPECT_EQ(before["BallX"].number, 42);
  EXPECT_EQ(before["BallY"].number, 42);
  EXPECT_EQ(before["BallDir"].Int(), 4);
  const Json& corner = Ball(run.trace[745]);
  EXPECT_EQ(corner["BallX"].number, 41);
  EXPECT_EQ(corner["BallY"].number, 41);
  const int dir = corner["BallDir"].Int();
  EXPECT_TRUE(dir == 2 || dir == 3) << dir;
  EXPECT_GT(Ball(run.trace[746])["BallX"].number, 41);
  EXPECT_GT(Ball(run.trace[746])["BallY"].number, 41);
}

TEST(PlayRun, PiercingBallsKeepTheirWayThroughBlocksAndStillBreakThem) {
  // The first ball (from x 700) bounces off the piercing block at (19, 19) on frame 107; the
  // second, launched from x 400 on frame 110 while piercing, runs through three blocks on its
  // diagonal.
  TestStage stage = StageWithKeeper().Set(19, 19, 88).Set(9, 19, 10).Set(8, 18, 10).Set(7, 17, 10);
  const std::string script =
      LaunchLeftFromX(700) + "108 mouse 400 700\n110 key Z down\n111 key Z up\n";
  GameRun run = RunPlay(PlaySetup{stage}, 280, script);
  ASSERT_EQ(run.trace.size(), 280u);
  EXPECT_EQ(PlayField(run.trace[106], "PowerMode"), 0);
  EXPECT_EQ(PlayField(run.trace[107], "PowerMode"), 3);
  for (int f = 111; f < 280; ++f) {
    const Json& balls = run.trace[f]["balls"];
    const Json& second = balls[balls.size() - 1];
    ASSERT_EQ(second["index"].Int(), 1);
    ASSERT_EQ(second["BallDir"].Int(), 4) << "frame " << f;
    ASSERT_EQ(second["BallX"].number, 399 - (f - 111)) << "frame " << f;
  }
  const Json& cells = run.dump["play"]["CellState"];
  for (int cell : {9 * 22 + 19, 8 * 22 + 18, 7 * 22 + 17})
    EXPECT_EQ(cells[cell].Int(), -10) << cell;
  EXPECT_EQ(run.dump["SaveRecord"]["BrokenByKind"][10].Int(), 3);
  EXPECT_EQ(run.dump["play"]["StageScore"].Int(), 50 + 1 + 3 * 200);
}

TEST(PlayRun, TheLastBreakableBlockClearsTheStageWhenItsCellEmpties) {
  // Everything but the block at (10, 20) counts as clear: unbreakables, items and arrows.
  TestStage stage = TestStage().Set(10, 20, 10);
  const int others[] = {0, 5, 9, 78, 80, 83, 89, 90, 93};
  for (int i = 0; i < 9; ++i) stage.Set(14 + i, 2, others[i]);
  GameRun run = RunPlay(PlaySetup{stage}, 100, LaunchLeftFromX(400));
  ASSERT_EQ(run.trace.size(), 100u);
  const int hit =
      FirstFrame(run, 53, [](const Json& f) { return PlayField(f, "StageScore") == 200; });
  ASSERT_EQ(hit, 75);  // the ball reaches the block's bottom band 21 sub-steps after frame 54
  EXPECT_EQ(PlayField(run.trace[hit + 19], "FreeCellCount"), 549);
  EXPECT_EQ(PlayField(run.trace[hit + 19], "EndState"), 0);
  EXPECT_EQ(PlayField(run.trace[hit + 20], "FreeCellCount"), 550);
  EXPECT_EQ(PlayField(run.trace[hit + 20], "EndState"), 2);
  EXPECT_EQ(PlayField(run.trace[hit + 20], "LastPlayResult"), 1);
}

TEST(PlayRun, OutOfRangeGridValuesAndStageSettingsPlayWithoutHarm) {
  TestStage stage;
  stage.barHalfWidth = 100000;
  stage.ballSteps = 1000000;
  // Values no kind has, on the paths of the launched balls and elsewhere.
  stage.Set(9, 19, 300).Set(13, 19, -7).Set(5, 15, 2147483647).Set(20, 3, -2147483647 - 1);
  const std::string script = LaunchLeftFromX(400) + "55 key X down\n56 key X up\n";
  GameRun run = RunPlay(PlaySetup{stage}, 200, script);
  ASSERT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.dump["StageRecord"]["BarHalfWidth"].Int(), 400);
  EXPECT_EQ(run.dump["StageRecord"]["BallSteps"].Int(), 30);
  EXPECT_EQ(run.dump["play"]["EndState"].Int(), 0);  // such cells never count as clear
  EXPECT_EQ(run.dump["play"]["FreeCellCount"].Int(), 546);
  EXPECT_EQ(run.dump["StageRecord"]["Grid"][9 * 22 + 19].Int(), 300);
  EXPECT_EQ(run.dump["play"]["CellState"][9 * 22 + 19].Int(), 300);  // touched, kept for good
}

TEST(PlayRun, DamagedStageFilesAreRefused) {
  // A player's file must be whole and carry the user mark: the runner refuses it.
  for (const std::string& bytes :
       {TestStage().Bytes(kBuiltInStageMark), TestStage().Bytes().substr(0, 2211)}) {
    const std::string folder = MakeGameFolder(false);
    WriteWholeFile(folder + "/bad.bdst", bytes);
    GameRun run = RunGame(folder, 5, "", {"--nodraw", "--play-file", folder + "/bad.bdst"});
    EXPECT_EQ(run.exitStatus, 2);
  }
  // A built-in stage with the user mark, a short one, and a missing one lead to the error screen.
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    const std::string folder = MakeGameFolder(false);
    if (variant < 2) {
      std::string bytes =
          TestStage().Set(3, 3, 10).Bytes(variant == 0 ? kUserStageMark : kBuiltInStageMark);
      if (variant == 1) bytes.resize(2000);
      std::filesystem::create_directories(folder + "/System");
      WriteWholeFile(folder + "/System/System001.bdst", bytes);
    }
    GameRun run = RunGame(folder, 40, "", {"--nodraw", "--play", "0"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.dump["shell"]["Scene"].Int(), -9999999);
  }
}

}  // namespace

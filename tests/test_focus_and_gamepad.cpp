// The window's focus and the gamepad through the headless runner: the script's focus events and
// SDL's virtual gamepad stand in for the desktop and a device. Losing the focus or pulling the
// pad out pauses a running play as Space does; a pad connected after start-up steers and launches.
#include <gtest/gtest.h>

#include "support_run.h"
#include "support_screens.h"

namespace {

// --play 0: the play runs, launches allowed, from this pass on.
constexpr int kPlayRuns = 53;
const std::vector<std::string> kPlayStage1 = {"--play", "0", "--nodraw", "--trace-play"};

const Json& PlayAt(const GameRun& run, int frame) {
  return run.trace.at(static_cast<size_t>(frame))["play"];
}

}  // namespace

TEST(Focus, LosingItPausesARunningPlayAsSpaceDoes) {
  struct Check {
    int frame, paused;
  };
  struct Case {
    const char* what;
    std::string script;
    bool gameOver;  // a save without balls: the play ends at once
    std::vector<Check> checks;
  };
  const Case cases[] = {
      {"lost mid-play; the play stays paused when it comes back, until Space",
       "100 focus lost\n110 focus gained\n" + Press(120, "SPACE"), false,
       {{99, 0}, {100, 1}, {115, 1}, {120, 0}, {130, 0}}},
      {"lost while the play fades in: paused as it starts", "10 focus lost\n", false,
       {{kPlayRuns, 1}, {kPlayRuns + 20, 1}}},
      {"Space while the focus is away: paused again on the next pass",
       "100 focus lost\n" + Press(110, "SPACE"), false, {{110, 0}, {111, 1}, {120, 1}}},
      {"not once the play has ended", "100 focus lost\n", true, {{100, 0}, {110, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = MakeGameFolder();
    WriteSave(folder, [&](SaveRecordLayout& s) {
      if (c.gameOver) s.BallStock = 0;
    });
    GameRun run = RunGame(folder, 140, c.script, kPlayStage1);
    ASSERT_EQ(run.exitStatus, 0);
    for (const Check& check : c.checks) {
      EXPECT_EQ(PlayAt(run, check.frame)["Paused"].Int(), check.paused) << "pass " << check.frame;
      EXPECT_EQ(PlayAt(run, check.frame)["PlayPhase"].Int(), 2) << "pass " << check.frame;
    }
    if (c.gameOver) {
      EXPECT_EQ(PlayAt(run, 100)["EndState"].Int(), 4);
    }
  }
}

TEST(Gamepad, EveryButtonDrivesItsKey) {
  struct Mapping {
    const char* control;  // "button NAME" or "axis NAME VALUE"
    int key;              // kit key code
  };
  const Mapping mappings[] = {
      {"button a", 0x2C},      {"button b", 0x2D},       {"button x", 0x2E},
      {"button y", 0x2F},      {"button start", 0x39},   {"button back", 0x1C},
      {"button leftshoulder", 0x1F}, {"button dpup", 0xC8}, {"button dpdown", 0xD0},
      {"button dpleft", 0xCB}, {"button dpright", 0xCD},
  };
  for (const Mapping& m : mappings) {
    SCOPED_TRACE(m.control);
    const std::string name = std::string(m.control).substr(7);
    GameRun run = RunGameDumpOnly(MakeGameFolder(false), 8,
                                  "2 pad attach\n3 pad button " + name + " down\n", {"--nodraw"});
    ASSERT_EQ(run.exitStatus, 0);
    const Json& held = run.dump["shell"]["KeyHoldFrames"];
    for (int key = 0; key < 256; ++key)
      EXPECT_EQ(held[static_cast<size_t>(key)].Int(), key == m.key ? 5 : 0) << "key " << key;
  }
}

TEST(Gamepad, APadConnectedMidGameSteersLaunchesAndPausesThePlayWhenPulledOut) {
  std::string script =
      "60 pad attach\n"
      "70 pad button dpright down\n80 pad button dpright up\n"
      "84 pad axis leftx 12000\n"   // inside the dead zone
      "90 pad axis leftx 12001\n"   // past it
      "94 pad axis leftx 0\n"
      "100 pad button x down\n101 pad button x up\n"  // C: the bar to its bottom row
      "104 pad button a down\n105 pad button a up\n"  // Z: a launch
      "110 pad button start down\n111 pad button start up\n"
      "120 pad button start down\n121 pad button start up\n"
      "130 pad detach\n"
      "140 pad attach\n"
      "150 pad button start down\n151 pad button start up\n";
  GameRun run = RunGame(MakeGameFolder(), 160, script, kPlayStage1);
  ASSERT_EQ(run.exitStatus, 0);
  auto barX = [&](int frame) { return PlayAt(run, frame)["BarX"].Int(); };
  EXPECT_EQ(barX(80) - barX(69), 50) << "ten passes of the d-pad, 5 pixels each";
  EXPECT_EQ(barX(89), barX(83)) << "the stick inside its dead zone";
  EXPECT_EQ(barX(93) - barX(89), 20) << "the stick past it";
  EXPECT_EQ(PlayAt(run, 101)["BarY"].Int(), 753);
  EXPECT_EQ(PlayAt(run, 104)["BallsOnScreen"].Int(), 1);
  EXPECT_EQ(PlayAt(run, 110)["Paused"].Int(), 1);
  EXPECT_EQ(PlayAt(run, 120)["Paused"].Int(), 0);
  EXPECT_EQ(PlayAt(run, 129)["Paused"].Int(), 0);
  EXPECT_EQ(PlayAt(run, 130)["Paused"].Int(), 1) << "pulled out";
  EXPECT_EQ(PlayAt(run, 149)["Paused"].Int(), 1);
  EXPECT_EQ(PlayAt(run, 150)["Paused"].Int(), 0) << "a pad connected again resumes it";
  EXPECT_EQ(run.dump["kit"]["padConnected"].Int(), 1);
}

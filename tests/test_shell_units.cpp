// The shell's per-pass pieces in-process: fades, key counters, frame cap and read-out.
#include <gtest/gtest.h>

#include <climits>

#include "support_host.h"
#include "data/stage_record.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "shell/frame_loop.h"
#include "core/shell_state.h"

namespace {

class ShellUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    HostOptions options;
    options.headless = true;
    options.noDraw = true;
    HostConfigure(options);
    Shell = ShellState{};
  }
  // One pass of the parts the fade involves: the entry step (scenes 0..5), then the fade.
  void Pass() {
    RunSceneEntryStep();
    RunFadeMachine();
  }
};

TEST_F(ShellUnits, FadeOutTakes26PassesThenSwitchesAndFadesInOver26) {
  Shell.Scene = SceneMainMenu;
  RequestScene(SceneEditor, kKeepMusic);
  int passes = 0;
  while (Shell.Scene == SceneMainMenu) {
    Pass();
    ++passes;
    ASSERT_LE(passes, 100);
  }
  EXPECT_EQ(passes, 27);  // 26 darkening passes (10..260) and the switch pass
  EXPECT_EQ(Shell.FadeLevel, 260);
  EXPECT_EQ(Shell.FadeState, 0);
  // The entry action repeats on every pass of the fade-in: the editor's grid is emptied each time.
  int entryPasses = 0;
  while (Shell.FadeState != 0 || Shell.FadeLevel > 0) {
    StageRecord.Grid[5] = 42;
    Pass();
    if (StageRecord.Grid[5] == -1) ++entryPasses;
    ASSERT_LE(entryPasses, 100);
  }
  EXPECT_EQ(entryPasses, 26);
  EXPECT_EQ(StageRecord.BarHalfWidth, 60);
  EXPECT_EQ(StageRecord.BallSteps, 3);
  StageRecord.Grid[5] = 42;
  Pass();  // no fade left: no entry step
  EXPECT_EQ(StageRecord.Grid[5], 42);
}

TEST_F(ShellUnits, ASecondFadeOutRequestKeepsRisingFromWhereItIs) {
  Shell.Scene = SceneMainMenu;
  RequestScene(SceneQuestBoard, kKeepMusic);
  for (int i = 0; i < 5; ++i) Pass();
  EXPECT_EQ(Shell.FadeLevel, 50);
  RequestScene(SceneQuestBoard, kKeepMusic);
  Pass();
  EXPECT_EQ(Shell.FadeLevel, 60);
}

TEST_F(ShellUnits, AFadeOutDuringAFadeInDarkensFromTheCurrentLevel) {
  Shell.Scene = SceneStageSelect;
  Shell.FadeState = FadeIn;
  Shell.FadeLevel = 120;
  Pass();
  EXPECT_EQ(Shell.FadeLevel, 110);
  RequestScene(SceneMainMenu, kKeepMusic);
  Pass();
  EXPECT_EQ(Shell.FadeLevel, 120);
  EXPECT_EQ(Shell.FadeState, FadeOut);
}

TEST_F(ShellUnits, MusicMinusOneKeepsTheTunePlayingAcrossTheSwitch) {
  // Without audio nothing plays; the point is that -1 never stops the music: the host's record of
  // the playing tune is untouched by the switch.
  Shell.Scene = SceneMainMenu;
  RequestScene(SceneStageSelect, kKeepMusic);
  for (int i = 0; i < 27; ++i) Pass();
  EXPECT_EQ(Shell.Scene, SceneStageSelect);
  EXPECT_EQ(HostMusicPlaying(), "");
}

TEST_F(ShellUnits, KeyHoldCountersCountHeldFramesAndResetOnRelease) {
  HostOptions options;
  options.headless = true;
  options.noDraw = true;
  options.script = {{0, ScriptEvent::Key, KeyZ, 1, ""}, {3, ScriptEvent::Key, KeyZ, 0, ""},
                    {1, ScriptEvent::Key, KeyX, 1, ""}};
  HostConfigure(options);
  const int expectedZ[] = {1, 2, 3, 0, 0};
  const int expectedX[] = {0, 1, 2, 3, 4};
  for (int pass = 0; pass < 5; ++pass) {
    GfxClear();  // starts the pass: applies the script's events for it
    PollKeys();
    EXPECT_EQ(Shell.KeyHoldFrames[KeyZ], expectedZ[pass]) << "pass " << pass;
    EXPECT_EQ(Shell.KeyHoldFrames[KeyX], expectedX[pass]) << "pass " << pass;
  }
  Shell.KeyHoldFrames[KeyX] = INT_MAX;
  PollKeys();
  EXPECT_EQ(Shell.KeyHoldFrames[KeyX], INT_MAX);  // saturates, never wraps back to "pressed"
}

TEST_F(ShellUnits, FrameCapSleepsOutTheRestOf25Milliseconds) {
  struct Case {
    uint32_t spentMs;
    uint32_t expectedSleepMs;
  };
  for (Case c : {Case{0, 25}, Case{10, 15}, Case{24, 1}, Case{25, 0}, Case{40, 0}}) {
    Shell.LastCapStamp = TimeNowMs();
    Sleep(c.spentMs);  // the pass's own work, in virtual time
    uint32_t before = TimeNowMs();
    ApplyFrameCap();
    EXPECT_EQ(TimeNowMs() - before, c.expectedSleepMs) << "spent " << c.spentMs;
    EXPECT_EQ(Shell.LastCapStamp, TimeNowMs());
  }
}

TEST_F(ShellUnits, AverageFrameTimeIsRefreshedOnlyEvery60Frames) {
  for (int frame = 0; frame < 59; ++frame) {
    Sleep(30);
    MeasureFrameRate();
    Shell.FrameCounter += 1;
    EXPECT_EQ(Shell.AverageFrameMs, 0);
  }
  Sleep(30);
  MeasureFrameRate();
  // The first ring entry counts from the clock's start; the rest are 30 ms frames.
  EXPECT_EQ(Shell.AverageFrameMs, (Shell.FrameTimeRing[0] + 59 * 30) / 60);
  Shell.FrameCounter += 1;
  for (int frame = 0; frame < 60; ++frame) {
    Sleep(30);
    MeasureFrameRate();
    Shell.FrameCounter += 1;
  }
  EXPECT_EQ(Shell.AverageFrameMs, 30);
}

}  // namespace

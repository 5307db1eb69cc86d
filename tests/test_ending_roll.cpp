// The ending roll, frame by frame: it waits for the fade-in, stops on each of its eleven pages and
// leaves for the stage select once the last rest is over and the tune has ended. Without an audio
// device no tune plays here, as with a missing tune file.
#include <gtest/gtest.h>

#include <vector>

#include "screens/ending_roll.h"
#include "core/shell_state.h"
#include "support_screens.h"

namespace {

struct Stop {
  int frame;
  float y;
};

// Runs the roll from the end of the fade-in until it asks to leave (or 5000 frames pass); returns
// the stops and the frame of the request.
std::vector<Stop> RollToTheEnd(int& leaveFrame) {
  std::vector<Stop> stops;
  leaveFrame = -1;
  for (int frame = 0; frame < 5000 && leaveFrame < 0; ++frame) {
    const int phaseBefore = Ending.EndingPhase;
    EndingRollFrame();
    if (phaseBefore != EndingResting && Ending.EndingPhase == EndingResting)
      stops.push_back({frame, Ending.EndingY});
    if (Shell.FadeState == FadeOut) leaveFrame = frame;
  }
  return stops;
}

}  // namespace

TEST(EndingRoll, NothingMovesWhileTheScreenFadesIn) {
  StartScreenUnit();
  Shell.Scene = SceneEnding;
  Shell.FadeLevel = 100;
  for (int i = 0; i < 10; ++i) EndingRollFrame();
  EXPECT_EQ(Ending.EndingPhase, EndingWaiting);
  EXPECT_EQ(Ending.EndingY, 768.0f);
}

TEST(EndingRoll, StopsOnElevenPageBoundariesFromZeroToMinus7680) {
  StartScreenUnit();
  Shell.Scene = SceneEnding;
  int leaveFrame = 0;
  std::vector<Stop> stops = RollToTheEnd(leaveFrame);
  ASSERT_EQ(stops.size(), 11u);
  for (size_t i = 0; i < stops.size(); ++i)
    EXPECT_EQ(static_cast<int>(stops[i].y), -768 * static_cast<int>(i)) << i;
}

TEST(EndingRoll, WithoutTheTuneItLeavesRightAfterTheLastRest) {
  StartScreenUnit();
  Shell.Scene = SceneEnding;
  int leaveFrame = 0;
  std::vector<Stop> stops = RollToTheEnd(leaveFrame);
  ASSERT_FALSE(stops.empty());
  // 121 frames of rest after the stop, then the request on the next frame.
  EXPECT_EQ(leaveFrame, stops.back().frame + 122);
  EXPECT_EQ(Shell.NextScene, SceneStageSelect);
  EXPECT_EQ(Shell.NextBgm, 1);
  // The next visit starts from the beginning.
  EXPECT_EQ(Ending.EndingPhase, EndingWaiting);
  EXPECT_EQ(Ending.EndingY, 768.0f);
}

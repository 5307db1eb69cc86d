// What the player reads on the screens stays readable: no picture hides another's text, the
// frame-rate read-out's corner holds nothing it would cover, and a locked stage does not invite a
// start. Checked on the back buffer of headless runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support_run.h"
#include "support_screens.h"
#include "support_shot.h"

namespace {

int Brightness(const std::array<int, 3>& rgb) { return std::max({rgb[0], rgb[1], rgb[2]}); }

}  // namespace

TEST(ScreenLayout, ALockedStageCardDoesNotOfferAStart) {
  // With a new save stage 2 is locked; one step right selects it and centres its card.
  const std::string folder = MakeGameFolder();
  const int t = kStageSelectIdle;
  GameRun run = RunGameDumpOnly(folder, t + 40, ToStageSelect() + Press(t, "RIGHT"),
                                {"--shot", folder + "/shot.bmp"});
  ASSERT_EQ(run.dump["shell"]["StageIndex"].Int(), 1);
  ASSERT_EQ(run.dump["SaveRecord"]["StageOpen"][1].Int(), 0);
  const Shot shot = ReadShot(folder + "/shot.bmp");
  ASSERT_TRUE(shot.Loaded());
  // The card (300 x 170, centred at (512, 284)) below its number box: plain dark panel, no text.
  const int left = 512 - 150, top = 284 - 85;
  for (int y = top + 132; y < top + 160; ++y)
    for (int x = left + 40; x < left + 260; ++x)
      ASSERT_LT(Brightness(shot.Pixel(x, y)), 110) << "text at (" << x << ", " << y << ")";
}

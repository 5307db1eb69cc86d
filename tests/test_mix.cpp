// The sound mix: a busy play recorded through the kit's real mixer (mirubane-mix, SDL's disk audio
// driver) holds no clipped sample.
#include <gtest/gtest.h>

#include <string>

#include "support_run.h"
#include "test_files.h"

#ifdef MIRUBANE_MIX

TEST(Mix, ABusyPlayOfStage33ClipsNoSample) {
  const std::string folder = MakeGameFolder();
  // Stage 33 played by the bot until it is cleared (about 90 seconds), and its jingle.
  ASSERT_EQ(RunProgram({MIRUBANE_MIX, "--dir", folder, "--play", "32", "--god", "--seed", "11",
                        "--passes", "4000", "--out", folder + "/mix.raw"},
                       folder + "/out.txt", folder + "/err.txt"),
            0)
      << ReadWholeFile(folder + "/err.txt");
  const Json mix = ParseJson(ReadWholeFile(folder + "/out.txt"))["mix"];
  ASSERT_EQ(mix.type, Json::Object);
  EXPECT_GT(mix["effectsPlayed"].Int(), 300);  // a busy play: the test is not vacuous
  EXPECT_EQ(mix["clippedSamples"].Int(), 0);
  EXPECT_EQ(mix["secondsWithClipping"].Int(), 0);
  // Headroom is left, and the game is not made quiet to get it.
  EXPECT_LT(mix["peakDb"].number, -1.0);
  EXPECT_GT(mix["loudestSecondRmsDb"].number, -24.0);
}

#endif

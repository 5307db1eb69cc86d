// Block kinds are named by number in the editor, where the player picks them, and not in play,
// where a number on every tile reads as debug output.
#include <gtest/gtest.h>

#include <string>

#include "support_run.h"
#include "support_screens.h"
#include "support_shot.h"
#include "support_trace.h"

namespace {

constexpr int kGridRows = 22;

}  // namespace

TEST(KindNumbers, TheEditorWritesThemOverItsPaletteAndGrid) {
  // The editor is faded in from pass 53; a click on grid cell (2, 3) places the selected kind 0.
  const std::string script = "60 mouse 112 144\n61 button left down\n62 button left up\n63 mouse 500 760\n";
  GameRun run = RunGame(MakeGameFolder(), 66, script, {"--scene", "2", "--nodraw"});
  ASSERT_EQ(run.exitStatus, 0);
  const Json& last = run.trace.back();
  // A new save unlocks kinds 0..19: each palette cell names its kind in its lower left.
  for (int kind = 0; kind < 20; ++kind)
    EXPECT_TRUE(DrewTextAt(last, std::to_string(kind), 832 + 32 * (kind % 6) + 1, 32 + 32 * (kind / 6) + 17))
        << kind;
  EXPECT_FALSE(DrewText(last, "20"));  // a locked cell shows its lock alone
  EXPECT_EQ(run.dump["StageRecord"]["Grid"][2 * kGridRows + 3].Int(), 0);
  EXPECT_TRUE(DrewTextAt(last, "0", 32 + 64 + 1, 32 + 96 + 17));
}

TEST(KindNumbers, PlayTilesOfOneFamilyDifferOnlyInTheirIcon) {
  // Kinds 10 and 17 fire single shots of two colours: the same red block with a dot in the middle.
  const std::string folder = MakeGameFolder();
  GameRun run = RunGameDumpOnly(folder, 60, "", {"--play", "0", "--shot", folder + "/shot.bmp"});
  ASSERT_EQ(run.exitStatus, 0);
  const Json& grid = run.dump["StageRecord"]["Grid"];
  int cell10 = -1, cell17 = -1;
  for (int cell = 0; cell < 550; ++cell) {
    if (cell10 < 0 && grid[static_cast<size_t>(cell)].Int() == 10) cell10 = cell;
    if (cell17 < 0 && grid[static_cast<size_t>(cell)].Int() == 17) cell17 = cell;
  }
  ASSERT_GE(cell10, 0);
  ASSERT_GE(cell17, 0);
  const Shot shot = ReadShot(folder + "/shot.bmp");
  ASSERT_TRUE(shot.Loaded());
  const auto left = [](int cell) { return 32 + 32 * (cell / kGridRows); };
  const auto top = [](int cell) { return 32 + 32 * (cell % kGridRows); };
  // The lower right of the tile, clear of the icon, where a number would be.
  for (int dy = 20; dy < 28; ++dy)
    for (int dx = 20; dx < 28; ++dx)
      ASSERT_EQ(shot.Pixel(left(cell10) + dx, top(cell10) + dy), shot.Pixel(left(cell17) + dx, top(cell17) + dy))
          << "at (" << dx << ", " << dy << ") of the tiles";
}

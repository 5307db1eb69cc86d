// What the player reads on the screens stays readable: no picture hides another's text, the
// frame-rate read-out's corner holds nothing it would cover, and a locked stage does not invite a
// start. Checked on the back buffer of headless runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support_png.h"
#include "support_run.h"
#include "support_screens.h"
#include "support_shot.h"

namespace {

const std::string kImage = std::string(MIRUBANE_GAME_FOLDER) + "/image/";
// The frame-rate read-out's corner, drawn over everything from pass 59 on.
constexpr int kReadOutLeft = 832, kReadOutTop = 728, kReadOutRight = 1024, kReadOutBottom = 768;

TestPicture Picture(const std::string& file) {
  TestPicture p;
  EXPECT_TRUE(ReadTestPng(kImage + file, p)) << file;
  return p;
}

// A picture as a draw of the trace placed it, top left at (x, y).
struct Placed {
  TestPicture picture;
  int x = 0, y = 0;
  bool Opaque(int screenX, int screenY) const {
    const int px = screenX - x, py = screenY - y;
    return px >= 0 && py >= 0 && px < picture.width && py < picture.height && picture.Alpha(px, py) > 0;
  }
};

// The first draw of `asset` in a trace frame, with the picture of `file`; `found` tells whether
// the frame had one.
Placed FindDraw(const Json& frame, const std::string& asset, const std::string& file, bool& found) {
  Placed placed;
  found = false;
  for (const Json& d : frame["draws"].items) {
    if (!d.Has("asset") || d["asset"].text != asset) continue;
    placed.picture = Picture(file);
    placed.x = d["x"].Int();
    placed.y = d["y"].Int();
    found = true;
    break;
  }
  return placed;
}

// Screen pixels at which both pictures show something.
int Overlap(const Placed& a, const Placed& b) {
  int count = 0;
  for (int y = a.y; y < a.y + a.picture.height; ++y)
    for (int x = a.x; x < a.x + a.picture.width; ++x)
      if (a.Opaque(x, y) && b.Opaque(x, y)) ++count;
  return count;
}

int Brightness(const std::array<int, 3>& rgb) { return std::max({rgb[0], rgb[1], rgb[2]}); }

int OpaqueInReadOut(const Placed& p) {
  int count = 0;
  for (int y = kReadOutTop; y < kReadOutBottom; ++y)
    for (int x = kReadOutLeft; x < kReadOutRight; ++x)
      if (p.Opaque(x, y)) ++count;
  return count;
}

}  // namespace

TEST(ScreenLayout, TheReadOutCornerOfTheScoreBoardIsBare) {
  // Pass 57: the play runs (from pass 53) and the read-out is not drawn yet (from pass 59), so the
  // corner shows what the board puts there: its plain background, the same along every row.
  const std::string folder = MakeGameFolder();
  GameRun run = RunGameDumpOnly(folder, 58, "", {"--play", "0", "--shot", folder + "/shot.bmp"});
  ASSERT_EQ(run.dump["shell"]["Scene"].Int(), 3);
  const Shot shot = ReadShot(folder + "/shot.bmp");
  ASSERT_TRUE(shot.Loaded());
  for (int y = kReadOutTop; y < kReadOutBottom; ++y)
    for (int x = kReadOutLeft + 4; x < kReadOutRight; ++x)  // past the board's gold edge lines
      ASSERT_EQ(shot.Pixel(x, y), shot.Pixel(kReadOutRight - 1, y)) << "something at (" << x << ", " << y << ")";
}

TEST(ScreenLayout, PortraitsEndAboveTheReadOut) {
  struct Case {
    std::string script;
    int frames;
    const char *asset, *file;
  };
  const Case cases[] = {
      {ToStageSelect(), kStageSelectIdle + 10, "ImgLogo22", "Menu/Logo22.png"},
      {ToStageSelect(), kStageSelectIdle + 10, "ImgLogo25", "Menu/Logo25.png"},
      {ToQuestBoard(), kQuestBoardIdle + 10, "ImgLogo38", "Menu/Logo38.png"},
  };
  for (const Case& c : cases) {
    GameRun run = RunGame(MakeGameFolder(), c.frames, c.script, {"--nodraw"});
    // The advisor's two pictures take turns while she types: look for each in the last frames.
    bool found = false;
    Placed portrait;
    for (size_t i = run.trace.size(); i-- > run.trace.size() - 8 && !found;)
      portrait = FindDraw(run.trace[i], c.asset, c.file, found);
    ASSERT_TRUE(found) << c.asset;
    EXPECT_EQ(OpaqueInReadOut(portrait), 0) << c.asset;
  }
}

TEST(ScreenLayout, TheQuestMasterAndHerRemarkLeaveTheAcceptanceBannerWhole) {
  const int t = kQuestBoardIdle;
  GameRun run = RunGame(MakeGameFolder(), t + 60, ToQuestBoard() + Press(t, "RETURN"), {"--nodraw"});
  ASSERT_EQ(run.dump["questBoard"]["QuestState"].Int(), 4);
  const Json& frame = run.trace.back();
  bool found = false;
  const Placed banner = FindDraw(frame, "ImgLogo32", "Menu/Logo32.png", found);
  ASSERT_TRUE(found);
  const Placed master = FindDraw(frame, "ImgLogo38", "Menu/Logo38.png", found);
  ASSERT_TRUE(found);
  EXPECT_EQ(Overlap(banner, master), 0);
  const int pick = run.dump["questBoard"]["QuestPick"].Int();
  const std::string remark = "ImgComment[" + std::to_string(pick) + "]";
  const Placed bubble = FindDraw(frame, remark, "Menu/Comment0" + std::to_string(pick + 1) + ".png", found);
  ASSERT_TRUE(found) << remark;
  EXPECT_EQ(Overlap(banner, bubble), 0);
}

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

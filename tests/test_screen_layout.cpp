// What the player reads on the screens stays readable: no picture hides another's text, the
// frame-rate read-out's corner holds nothing it would cover, and a locked stage does not invite a
// start. Checked on the back buffer and the traced draws of headless runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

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

TEST(ScreenLayout, TheRightOrnamentSwingsClearOfTheControlsPanel) {
  // The ornament hangs from its point (118, 0), placed at (894, 798) and turned by the traced
  // angle; the panel bobs at x 840. One swing of the right ornament takes 300 passes.
  const int frames = kMenuIdle + 300;
  GameRun run = RunGame(MakeGameFolder(), frames, ToMenu(), {"--nodraw"});
  ASSERT_EQ(run.trace.size(), static_cast<size_t>(frames));
  const TestPicture ornament = Picture("Menu/Logo02.png");
  int framesChecked = 0, framesCovered = 0, firstCovered = -1;
  for (int f = kMenuIdle; f < frames; ++f) {
    const Json& frame = run.trace[static_cast<size_t>(f)];
    bool found = false;
    const Placed panel = FindDraw(frame, "ImgLogo21", "Menu/Logo21.png", found);
    ASSERT_TRUE(found) << f;
    float angle = 0;
    found = false;
    for (const Json& d : frame["draws"].items)
      if (d.Has("asset") && d["asset"].text == "ImgLogo02" && d["x"].Int() == 894) {
        angle = static_cast<float>(d["angle"].number);
        found = true;
      }
    ASSERT_TRUE(found) << f;
    const float c = std::cos(angle), s = std::sin(angle);
    int covered = 0;
    for (int y = panel.y; y < panel.y + panel.picture.height; ++y)
      for (int x = panel.x; x < panel.x + panel.picture.width; ++x) {
        if (!panel.Opaque(x, y)) continue;
        // Back into the ornament's picture: turned by -angle about the pivot.
        const float dx = x + 0.5f - 894, dy = y + 0.5f - 798;
        const int px = static_cast<int>(std::floor(118 + dx * c + dy * s));
        const int py = static_cast<int>(std::floor(-dx * s + dy * c));
        if (px >= 0 && py >= 0 && px < ornament.width && py < ornament.height && ornament.Alpha(px, py) > 0) ++covered;
      }
    if (covered > 0 && framesCovered++ == 0) firstCovered = f;
    ++framesChecked;
  }
  EXPECT_EQ(framesChecked, 300);
  EXPECT_EQ(framesCovered, 0) << "the panel covers the ornament first on pass " << firstCovered;
}

TEST(ScreenLayout, NoMenuModelCoversTheTitle) {
  // The wheel at rest on each item, on the same pass, against the menu without its models: where
  // the two differ left of the explanation (x 570) the models are. The title bobs between y 2 and
  // y 26; at none of these heights may it show where a model is drawn.
  constexpr int kPass = kMenuIdle + 81, kExplanationLeft = 570;
  std::vector<std::pair<std::string, std::string>> noModels;
  for (int i = 1; i <= 5; ++i) noModels.push_back({"image/3D/Menu0" + std::to_string(i) + ".mqo", kLeftOut});
  const std::string bare = MakeGameFolderReplacing(noModels);
  RunGameDumpOnly(bare, kPass + 1, ToMenu(), {"--shot", bare + "/shot.bmp"});
  const Shot without = ReadShot(bare + "/shot.bmp");
  ASSERT_TRUE(without.Loaded());
  const TestPicture title = Picture("Menu/Logo01.png");
  for (int item = 0; item < 5; ++item) {
    std::string script = ToMenu();
    for (int i = 0; i < item; ++i) script += Press(kMenuIdle + 20 * i, "DOWN");
    const std::string folder = MakeGameFolder();
    GameRun run = RunGameDumpOnly(folder, kPass + 1, script, {"--shot", folder + "/shot.bmp"});
    ASSERT_EQ(run.dump["menu"]["MenuCursor"].Int(), item);
    ASSERT_EQ(run.dump["menu"]["MenuWheelMotion"].Int(), 0);
    const Shot with = ReadShot(folder + "/shot.bmp");
    ASSERT_TRUE(with.Loaded());
    int covered = 0, lowest = -1;
    for (int top = 2; top <= 26; ++top)
      for (int y = top; y < top + title.height; ++y)
        for (int x = 0; x < std::min(title.width, kExplanationLeft); ++x)
          if (title.Alpha(x, y - top) > 0 && with.Pixel(x, y) != without.Pixel(x, y)) {
            ++covered;
            lowest = std::max(lowest, top);
          }
    EXPECT_EQ(covered, 0) << "item " << item << ": a model covers the title drawn at y " << lowest;
  }
}

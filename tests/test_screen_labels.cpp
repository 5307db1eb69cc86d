// The lines of text lettered into the pictures keep their room on every screen, in both languages:
// on the back buffer of a headless run, each line of each picture the frame drew shows whole,
// with nothing the game drew later over its letters. The content generator lists the lines with
// the boxes of their inked pixels (picture-labels.tsv beside the game folder); the texts the game
// writes at run time are measured in test_language.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_decode.h"
#include "support_play.h"
#include "support_run.h"
#include "support_screens.h"
#include "support_shot.h"

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

struct Label {
  int x0, y0, x1, y1;  // the inked pixels' box in the picture
  std::string text;
};

// The generator's list, by picture path ("image/en/Menu/Logo23.png").
const std::map<std::string, std::vector<Label>>& Labels() {
  static const auto labels = [] {
    std::map<std::string, std::vector<Label>> byPicture;
    std::ifstream in(MIRUBANE_PICTURE_LABELS);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string path;
      Label l;
      if (!std::getline(fields, path, '\t')) continue;
      fields >> l.x0 >> l.y0 >> l.x1 >> l.y1;
      fields.get();
      std::getline(fields, l.text);
      byPicture[path].push_back(l);
    }
    return byPicture;
  }();
  return labels;
}

// A picture of the game folder as the game decodes it; null when it cannot be read.
const Picture* LoadPicture(const std::string& path) {
  static std::map<std::string, std::unique_ptr<Picture>> cache;
  auto& slot = cache[path];
  if (!slot) {
    const std::string bytes = ReadWholeFile(std::string(MIRUBANE_GAME_FOLDER) + "/" + path);
    slot = std::make_unique<Picture>();
    if (!DecodePicture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *slot,
                       PictureRows::Whole))
      slot->width = 0;
  }
  return slot->width > 0 ? slot.get() : nullptr;
}

bool Opaque(const Picture& p, uint32_t pixel) { return !p.hasAlpha || (pixel >> 24) == 0xFF; }

// Whether the screen shows a pixel of a picture as it is, or under a light tint at most (a hover
// frame, the marker of the chosen tool): a letter under a tint still reads.
bool ShowsAsItIs(uint32_t pixel, const std::array<int, 3>& screen) {
  const int rgb[3] = {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
  for (int c = 0; c < 3; ++c)
    if (std::abs(rgb[c] - screen[c]) > 64) return false;
  return true;
}

// Of the picture's opaque pixels placed with its top left at (left, top) and on the screen, those
// that the screen shows as they are, and all of them, in the box [x0, x1) x [y0, y1) of the
// picture (every `step` pixels).
struct Match {
  int same = 0, all = 0;
};
Match Compare(const Shot& shot, const Picture& p, int left, int top, int x0, int y0, int x1, int y1,
              int step) {
  Match m;
  for (int y = std::max(y0, -top); y < std::min(y1, kScreenHeight - top); y += step)
    for (int x = std::max(x0, -left); x < std::min(x1, kScreenWidth - left); x += step) {
      const uint32_t pixel = p.At(x, y);
      if (!Opaque(p, pixel)) continue;
      ++m.all;
      m.same += ShowsAsItIs(pixel, shot.Pixel(left + x, top + y));
    }
  return m;
}

struct Screen {
  const char* name;
  std::vector<std::string> args;
  std::string script;
  int frames;
  std::function<void(const std::string& folder)> prepare = nullptr;
};

// A few plain blocks, played as a player's stage file.
std::string StageFileIn(const std::string& folder, const TestStage& stage) {
  WriteWholeFile(folder + "/stage.bdst", stage.Bytes(kUserStageMark));
  return folder + "/stage.bdst";
}

// The lines of the pictures drawn in the last frame of `screen` that the frame's back buffer
// does not show whole, one a line ("" when every one shows whole).
std::string HiddenLabels(const Screen& screen, const char* lang) {
  const std::string folder = MakeGameFolder();
  if (screen.prepare) screen.prepare(folder);
  std::vector<std::string> args = screen.args;
  for (std::string& a : args)
    if (a == "FOLDER/stage.bdst") a = folder + "/stage.bdst";
  args.insert(args.end(), {"--lang", lang, "--shot", folder + "/shot.bmp"});
  const GameRun run = RunGame(folder, screen.frames, screen.script, args);
  const Shot shot = ReadShot(folder + "/shot.bmp");
  if (run.exitStatus != 0 || !shot.Loaded() || run.trace.empty()) return "the run failed\n";
  const Json& frame = run.trace.back();
  if (frame["FadeLevel"].Int() != 0) return "the last frame is not faded in\n";

  std::string hidden;
  int measured = 0;
  const auto& draws = frame["draws"].items;
  for (size_t i = 0; i < draws.size(); ++i) {
    const Json& d = draws[i];
    // Tiles of a sheet and pictures drawn turned, scaled or faded are not measured.
    if (!d.Has("asset") || d["asset"].text.find('[') != std::string::npos ||
        d["scale"].number != 1 || d["angle"].number != 0 || d["alpha"].Int() != 255)
      continue;
    std::string path = d["file"].text;
    std::replace(path.begin(), path.end(), '\\', '/');
    const auto labels = Labels().find(path);
    if (labels == Labels().end()) continue;
    const Picture* picture = LoadPicture(path);
    if (!picture) {
      hidden += path + " cannot be read\n";
      continue;
    }
    // A see-through picture of the whole screen drawn later (the pause, a result, a warning)
    // lies over this one on purpose.
    bool underOverlay = false;
    for (size_t j = i + 1; j < draws.size() && !underOverlay; ++j) {
      if (!draws[j].Has("file") || draws[j]["asset"].text.find('[') != std::string::npos) continue;
      std::string over = draws[j]["file"].text;
      std::replace(over.begin(), over.end(), '\\', '/');
      const Picture* p = LoadPicture(over);
      underOverlay = p && p->hasAlpha && p->width >= kScreenWidth && p->height >= kScreenHeight;
    }
    if (underOverlay) continue;
    // Drawn by its top left or, turned by no angle, by its centre: the place where more of the
    // picture shows.
    const int x = static_cast<int>(d["x"].number), y = static_cast<int>(d["y"].number);
    const int w = picture->width, h = picture->height;
    const Match byCorner = Compare(shot, *picture, x, y, 0, 0, w, h, 3);
    const Match byCentre = Compare(shot, *picture, x - w / 2, y - h / 2, 0, 0, w, h, 3);
    const bool centred = byCentre.same > byCorner.same;
    const int left = centred ? x - w / 2 : x, top = centred ? y - h / 2 : y;
    for (const Label& l : labels->second) {
      const Match m = Compare(shot, *picture, left, top, l.x0, l.y0, l.x1, l.y1, 1);
      if (m.all == 0) continue;  // off the screen, or no opaque pixel to compare
      ++measured;
      if (m.all - m.same > std::max(3, m.all / 100))
        hidden += path + ": \"" + l.text + "\" (" + std::to_string(m.all - m.same) + " of " +
                  std::to_string(m.all) + " pixels covered)\n";
    }
  }
  if (measured == 0) hidden += "no line was measured\n";
  return hidden;
}

}  // namespace

TEST(ScreenLabels, EveryLineInAPictureShowsWholeOnEveryScreen) {
  ASSERT_FALSE(Labels().empty()) << "no list of lines at " << MIRUBANE_PICTURE_LABELS;
  const std::string nowhere = "0 mouse 1000 480\n";  // beside the editor's tools: no hover
  const auto questStageOpen = [](const std::string& folder) {
    WriteSave(folder, [](SaveRecordLayout& s) {
      s.StageOpen[500] = 1;
      s.ActiveQuest = 1;
    });
  };
  // Everything the stage select's panel offers is there (without a kept clear its R line is
  // greyed out on purpose).
  const auto allOffered = [questStageOpen](const std::string& folder) {
    questStageOpen(folder);
    std::filesystem::create_directories(folder + "/replays");
    WriteWholeFile(folder + "/replays/best-stage-01.mrp", "kept");
  };
  TestStage blocks;
  blocks.Set(10, 5, 10).Set(14, 5, 12);
  const auto stageFile = [blocks](const std::string& folder) { StageFileIn(folder, blocks); };
  const auto emptyStage = [](const std::string& folder) { StageFileIn(folder, TestStage()); };
  const auto noBalls = [blocks](const std::string& folder) {
    StageFileIn(folder, blocks);
    WriteSave(folder, [](SaveRecordLayout& s) { s.BallStock = 0; });
  };
  const auto bombPicture = [](int n) {
    return [n](const std::string& folder) {
      WriteWholeFile(folder + "/Settings.txt", "bomb-picture=" + std::to_string(n) + "\n");
    };
  };
  const std::string launch = "0 key C down\n0 mouse 400 700\n";
  const Screen screens[] = {
      {"the logo", {}, "", 120},  // the title held
      {"the main menu", {}, ToMenu(), kMenuIdle + 10},
      {"the stage select", {}, ToStageSelect(), kStageSelectIdle + 10, allOffered},
      {"the quest board", {}, ToQuestBoard(), kQuestBoardIdle + 10, questStageOpen},
      {"the editor", {"--scene", "2"}, nowhere, 70},
      {"the settings", {"--scene", "6"}, "", 70},
      {"the ending", {"--scene", "5"}, "", 400},
      {"a play", {"--play", "0"}, launch, 70, questStageOpen},
      {"a quest stage", {"--play", "500"}, launch, 70, questStageOpen},
      {"a stage file", {"--play-file", "FOLDER/stage.bdst"}, launch, 70, stageFile},
      {"the pause", {"--play", "0"}, launch + Press(60, "SPACE"), 70},
      {"a clear", {"--play-file", "FOLDER/stage.bdst"}, "", 60, emptyStage},
      {"a game over", {"--play-file", "FOLDER/stage.bdst"}, "", 60, noBalls},
      {"bomb picture 1", {"--play", "0"}, launch + Press(60, "V"), 64, bombPicture(1)},
      {"bomb picture 2", {"--play", "0"}, launch + Press(60, "V"), 64, bombPicture(2)},
      {"bomb picture 3", {"--play", "0"}, launch + Press(60, "V"), 64, bombPicture(3)},
  };
  for (const char* lang : {"ja", "en"})
    for (const Screen& screen : screens)
      EXPECT_EQ(HiddenLabels(screen, lang), "") << screen.name << " (" << lang << ")";
}

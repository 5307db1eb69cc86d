// With English chosen, a tour of every scene as a player meets it draws no Japanese text, and every
// picture it draws that has an English variant in the game folder is drawn from that variant.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/stage_marks.h"
#include "support_play.h"
#include "support_run.h"
#include "support_screens.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSceneError = -9999999;
constexpr int kStampWaitFrames = 4200 / 25, kStampFrames = 13, kAcceptFrames = 121 + 61;

struct Seen {
  std::set<std::string> texts;
  std::set<std::string> files;
};

GameRun RunEnglish(const std::string& folder, int frames, const std::string& script,
                   std::vector<std::string> extra, Seen& seen) {
  extra.insert(extra.begin(), {"--lang", "en", "--nodraw"});
  GameRun run = RunGame(folder, frames, script, extra);
  EXPECT_EQ(run.exitStatus, 0);
  for (const Json& frame : run.trace)
    for (const Json& d : frame["draws"].items) {
      // An empty text is listed as a draw without a name.
      if (d.Has("asset") && !d["asset"].text.empty())
        seen.files.insert(d["file"].text);
      else
        seen.texts.insert(d["text"].text);
    }
  return run;
}

// A few rows of plain blocks, so that a bot clears it in a few hundred frames.
TestStage SmallStage() {
  TestStage stage;
  for (int c = 6; c <= 18; c += 3) stage.Set(c, 8, 10 + c % 5);
  stage.barHalfWidth = 80;
  stage.ballSteps = 4;
  return stage;
}

std::string WriteStageFile(const std::string& folder, const TestStage& stage) {
  const std::string path = folder + "/small.bdst";
  WriteWholeFile(path, stage.Bytes(kUserStageMark));
  return path;
}

bool HasJapanese(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return true;
  return false;
}

bool Contains(const Seen& seen, const std::string& part) {
  for (const std::string& text : seen.texts)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(EnglishTour, EveryScenesTextsAreEnglishAndItsPicturesComeFromTheEnglishTree) {
  Seen seen;
  // Logo, menu, stage select with the advice on stage 1.
  const int t = kStageSelectIdle;
  RunEnglish(MakeGameFolder(), t + 160, ToStageSelect() + Press(t + 20, "C"), {}, seen);

  // A play: a launch, a pause and its end, a bomb; then the bot clears it.
  const std::string playFolder = MakeGameFolder();
  const std::string stage = WriteStageFile(playFolder, SmallStage());
  const std::string launch = "0 key C down\n0 mouse 400 700\n" + Press(kFirstPlayFrame, "Z");
  RunEnglish(playFolder, 140,
             launch + Press(60, "SPACE") + Press(80, "SPACE") + Press(100, "V"),
             {"--play-file", stage}, seen);
  GameRun cleared = RunEnglish(playFolder, 1500, "", {"--play-file", stage, "--bot", "--god"}, seen);
  EXPECT_EQ(cleared.dump["play"]["LastPlayResult"].Int(), 1);

  // A game over: one ball, launched, and the bar taken out of its way.
  const std::string lostFolder = MakeGameFolder();
  WriteSave(lostFolder, [](SaveRecordLayout& s) { s.BallStock = 1; });
  GameRun lost = RunEnglish(lostFolder, 1500,
                            launch + "54 key C up\n54 mouse 800 47\n",
                            {"--play-file", WriteStageFile(lostFolder, SmallStage())}, seen);
  EXPECT_EQ(lost.dump["play"]["LastPlayResult"].Int(), 2);

  // The quest board: quest 2 completed and paid, then quest 3 accepted.
  const std::string boardFolder = MakeGameFolder();
  WriteSave(boardFolder, [](SaveRecordLayout& s) {
    s.QuestsOpen = 30;
    s.ActiveQuest = 2;
    s.BrokenByKind[11] = s.BrokenByKind[12] = s.BrokenByKind[13] = 10;
  });
  const int paid = kQuestBoardIdle + kStampWaitFrames + kStampFrames + 10;
  GameRun board = RunEnglish(boardFolder, paid + 4 + kAcceptFrames,
                             ToQuestBoard() + Press(paid, "UP") + Press(paid + 2, "RETURN"), {},
                             seen);
  EXPECT_EQ(board.dump["SaveRecord"]["QuestClears"][1].Int(), 1);
  EXPECT_EQ(board.dump["SaveRecord"]["ActiveQuest"].Int(), 3);

  // The editor with its legend over a palette block, a button and nothing; the check.
  RunEnglish(MakeGameFolder(), 160,
             "60 mouse 900 100\n80 mouse 870 700\n100 mouse 400 400\n" + Press(120, "C"),
             {"--scene", "2"}, seen);
  // The ending roll.
  RunEnglish(MakeGameFolder(), 200, "", {"--scene", "5"}, seen);

  // The error screen: a built-in stage without the built-in mark.
  const std::string broken = MakeGameFolder(false);
  fs::create_directory_symlink(fs::path(MIRUBANE_GAME_FOLDER) / "image", fs::path(broken) / "image");
  fs::create_directories(fs::path(broken) / "System");
  WriteWholeFile(broken + "/System/System001.bdst", SmallStage().Bytes(kUserStageMark));
  GameRun error = RunEnglish(broken, 100, "", {"--play", "0"}, seen);
  EXPECT_EQ(error.dump["shell"]["Scene"].Int(), kSceneError);

  // The tour met the English texts of each screen...
  for (const char* part : {"Z or X launches a ball", "Quest 3 of 30", "Break 10 of each kind",
                           "Can be cleared once"})
    EXPECT_TRUE(Contains(seen, part)) << part;
  // ... and nothing Japanese.
  for (const std::string& text : seen.texts) EXPECT_FALSE(HasJapanese(text)) << text;

  // Every picture drawn comes from the English tree where the game folder has a variant.
  EXPECT_GT(seen.files.size(), 50u);
  const fs::path english = fs::path(MIRUBANE_GAME_FOLDER) / "image" / "en";
  int fromEnglish = 0;
  for (const std::string& file : seen.files) {
    ASSERT_TRUE(file.rfind("image/", 0) == 0 || file.rfind("image\\", 0) == 0) << file;
    if (file.rfind("image/en/", 0) == 0) {
      ++fromEnglish;
      continue;
    }
    EXPECT_FALSE(fs::exists(english / file.substr(6))) << file << " has an English variant";
  }
  EXPECT_GT(fromEnglish, 20);
}

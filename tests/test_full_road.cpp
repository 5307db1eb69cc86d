// Whole roads through the game from start-up, as a player walks them: the bot plays the stages.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/stage_files.h"
#include "data/stage_marks.h"
#include "data/stage_record.h"
#include "support_run.h"
#include "support_screens.h"

namespace {

constexpr int kSceneMainMenu = 0, kSceneStageSelect = 1;

// The first line of entry `entry` of the advisor's table `table` ("clear", "chat"...).
std::string AdvisorFirstLine(const std::string& table, int entry) {
  std::ifstream in(std::string(MIRUBANE_CONTENT) + "/texts/advisor.txt");
  const std::string header = "[" + table + " " + std::to_string(entry) + "]";
  bool inEntry = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind('[', 0) == 0) inEntry = line == header;
    if (inEntry && line.rfind("line=", 0) == 0) return line.substr(5);
  }
  return "";
}

// Stage 1 is started from the stage select at kStageSelectIdle and cleared by the bot well
// before this frame; the stage select is then idle again.
constexpr int kBackFromStageOne = 3300;

}  // namespace

TEST(FullRoad, StageOneClearedCommentedSavedAndThereAfterARestart) {
  const std::string folder = MakeGameFolder();
  const int t = kBackFromStageOne;
  // Stage select, Return on stage 1; after the clear, X to the menu, Down four times to the save
  // item (each turn takes 18 frames) and Return.
  std::string script = ToStageSelect() + Press(kStageSelectIdle, "RETURN") + Press(t + 80, "X");
  for (int i = 0; i < 4; ++i) script += Press(t + 160 + 25 * i, "DOWN");
  script += Press(t + 280, "RETURN");

  // Back in the stage select after the clear: the advisor comments from the clear table.
  GameRun atSelect = RunGameDumpOnly(folder, t, script, {"--nodraw", "--bot"});
  ASSERT_EQ(atSelect.exitStatus, 0);
  EXPECT_EQ(atSelect.dump["shell"]["Scene"].Int(), kSceneStageSelect);
  EXPECT_EQ(atSelect.dump["play"]["LastPlayResult"].Int(), 1);
  const Json& advisor = atSelect.dump["stageSelect"];
  const int pick = advisor["AdvisorPick"].Int();
  ASSERT_GE(pick, 0);
  ASSERT_LE(pick, 2);
  EXPECT_EQ(advisor["AdvisorText"][0].text, AdvisorFirstLine("clear", pick));

  // The whole road: saved from the menu.
  GameRun saved = RunGameDumpOnly(folder, t + 320, script, {"--nodraw", "--bot"});
  ASSERT_EQ(saved.exitStatus, 0);
  EXPECT_EQ(saved.dump["shell"]["Scene"].Int(), kSceneMainMenu);
  EXPECT_EQ(saved.dump["menu"]["MenuCursor"].Int(), 4);
  ASSERT_EQ(saved.dump["messageBoxes"].size(), 1u);  // a first start is silent: only the save
  EXPECT_EQ(saved.dump["messageBoxes"][0]["caption"].text, "セーブ");
  const int best = saved.dump["SaveRecord"]["BestScore"][0].Int();
  EXPECT_GT(best, 0);

  // A new start finds the progress: no box, stage 2 open, the best score of stage 1.
  GameRun restarted = RunGameDumpOnly(folder, 5, "", {"--nodraw"});
  EXPECT_EQ(restarted.dump["messageBoxes"].size(), 0u);
  EXPECT_EQ(restarted.dump["SaveRecord"]["StageOpen"][1].Int(), 1);
  EXPECT_EQ(restarted.dump["SaveRecord"]["BestScore"][0].Int(), best);
}

TEST(FullRoad, AStageFilePlayedFromTheMenuIsClearedAndTheMenuComesBackAsItWas) {
  const std::string folder = MakeGameFolder();
  // A small stage as the editor saves it: a row of plain blocks, bar 80, 4 ball steps.
  StageRecordLayout stage{};
  for (int32_t& cell : stage.Grid) cell = -1;
  for (int c = 4; c <= 20; c += 2) stage.Grid[c * kGridRows + 6] = 10 + c % 5;
  stage.BarHalfWidth = 80;
  stage.BallSteps = 4;
  stage.StageMark = kUserStageMark;
  std::string bytes(sizeof stage, '\0');
  StageToBytes(stage, reinterpret_cast<uint8_t*>(bytes.data()));
  WriteWholeFile(folder + "/mine.bdst", bytes);
  WriteSave(folder, [](SaveRecordLayout& s) { s.BallStock = 33; s.Bombs = 7; });

  // Down once to the stage-file item, Return, the dialog answers with the file.
  const std::string script = ToMenu() + Press(kMenuIdle, "DOWN") + "70 dialog " + folder +
                             "/mine.bdst\n" + Press(kMenuIdle + 25, "RETURN");
  GameRun opened = RunGameDumpOnly(folder, 140, script, {"--nodraw", "--bot"});
  EXPECT_EQ(opened.dump["shell"]["StageIndex"].Int(), 1000);
  EXPECT_EQ(opened.dump["StageRecord"]["BarHalfWidth"].Int(), 80);
  EXPECT_EQ(opened.dump["StageRecord"]["BallSteps"].Int(), 4);
  EXPECT_EQ(opened.dump["StageRecord"]["Grid"][4 * kGridRows + 6].Int(), 14);
  EXPECT_EQ(opened.dump["StageRecord"]["StageMark"].Int(), kUserStageMark);

  GameRun played = RunGameDumpOnly(folder, 4000, script, {"--nodraw", "--bot"});
  ASSERT_EQ(played.exitStatus, 0);
  EXPECT_EQ(played.dump["play"]["LastPlayResult"].Int(), 1);
  EXPECT_EQ(played.dump["shell"]["Scene"].Int(), kSceneMainMenu);
  EXPECT_EQ(played.dump["shell"]["StageIndex"].Int(), 0);  // put back on the return
  EXPECT_EQ(played.dump["SaveRecord"]["BallStock"].Int(), 33);
  EXPECT_EQ(played.dump["SaveRecord"]["Bombs"].Int(), 7);
  EXPECT_GT(played.dump["SaveRecord"]["BestScore"][1000].Int(), 0);
}

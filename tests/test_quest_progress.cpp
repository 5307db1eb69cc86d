// The accepted quest's progress, from the save record's counters: counted per condition up to its
// number, written on the quest board's page of the quest and drawn on the play's score board.
#include <gtest/gtest.h>

#include <functional>

#include "data/save_record.h"
#include "quests/quest_table.h"
#include "support_run.h"
#include "support_screens.h"
#include "support_trace.h"

namespace {

}  // namespace

// Each condition adds its count clamped to between 0 and its number. For quest 2 that is 4 + 10 +
// 10 (15 clamped) = 24 of 3 × 10 = 30, and kind 14 is not a condition. A stage quest counts 1 of 1
// only once QuestStageCleared is set. Quest 0, and quests past the last, give 0 of 0.
TEST(QuestTable, ProgressCountsEachConditionUpToItsNumber) {
  struct Case {
    const char* what;
    int quest;
    std::function<void(SaveRecordLayout&)> edit;
    int done, needed;
  };
  const Case cases[] = {
      {"quest 1: 17 of 30 of kind 17", 1, [](SaveRecordLayout& s) { s.BrokenByKind[17] = 17; }, 17,
       30},
      {"more than asked for counts as the number", 1,
       [](SaveRecordLayout& s) { s.BrokenByKind[17] = 45; }, 30, 30},
      {"a damaged, negative count as none", 1, [](SaveRecordLayout& s) { s.BrokenByKind[17] = -5; },
       0, 30},
      {"quest 2: three conditions of 10", 2,
       [](SaveRecordLayout& s) {
         s.BrokenByKind[11] = 4;
         s.BrokenByKind[12] = 10;
         s.BrokenByKind[13] = 15;
         s.BrokenByKind[14] = 99;  // not asked for
       },
       24, 30},
      {"quest 5, a stage not yet cleared", 5, [](SaveRecordLayout&) {}, 0, 1},
      {"quest 5, its stage cleared", 5, [](SaveRecordLayout& s) { s.QuestStageCleared = 1; }, 1, 1},
      {"no quest", 0, [](SaveRecordLayout& s) { s.BrokenByKind[17] = 3; }, 0, 0},
      {"a number past the quests", 31, [](SaveRecordLayout&) {}, 0, 0},
  };
  for (const Case& c : cases) {
    // SaveRecord is global state. Each case starts from a zeroed record with its defaults applied,
    // so no counters carry over from the case before.
    SaveRecord = SaveRecordLayout{};
    ApplySaveDefaults();
    c.edit(SaveRecord);
    const QuestProgressCount progress = QuestProgressOf(c.quest);
    EXPECT_EQ(progress.done, c.done) << c.what;
    EXPECT_EQ(progress.needed, c.needed) << c.what;
  }
  // Zeroed again so that later tests do not inherit the last case's counters.
  SaveRecord = SaveRecordLayout{};
}

TEST(QuestProgress, TheBoardWritesItOnTheAcceptedQuestsPage) {
  struct Case {
    const char* what;
    int active, page;  // Up presses from quest 1
    std::vector<std::string> texts;
  };
  // With five quests open and the cursor on quest 1, one Up shows quest 2 and four Ups show quest
  // 5. Zero Ups stay on quest 1, which is not the active quest. The counts 4, 10 and 15 are
  // written as 4 / 10, 10 / 10 and 10 / 10, because the count is clamped to the number.
  const Case cases[] = {
      {"each block with its count", 2, 1, {"進み具合", "4 / 10", "10 / 10", "10 / 10"}},
      {"a stage quest", 5, 4, {"進み具合", "ステージはまだクリアしていません"}},
      {"another quest's page: nothing", 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = MakeGameFolder();
    WriteSave(folder, [&](SaveRecordLayout& s) {
      s.QuestsOpen = 5;
      s.ActiveQuest = c.active;
      s.BrokenByKind[11] = 4;
      s.BrokenByKind[12] = 10;
      s.BrokenByKind[13] = 15;
    });
    std::string script = ToQuestBoard();
    // Presses come two frames apart, starting on the first frame the board takes keys.
    for (int i = 0; i < c.page; ++i) script += Press(kQuestBoardIdle + 2 * i, "UP");
    GameRun run = RunGame(folder, kQuestBoardIdle + 40, script, {"--nodraw"});
    ASSERT_EQ(run.exitStatus, 0);
    // The last trace entry is what the final frame drew.
    const Json& last = run.trace.back();
    // The heading is drawn only on the active quest's own page.
    EXPECT_EQ(DrewText(last, "進み具合"), !c.texts.empty());
    for (const std::string& text : c.texts) EXPECT_TRUE(DrewText(last, text)) << text;
    if (c.active == 2 && c.page == 1) {
      // One block picture per condition, for kinds 11 to 13, in a row 124 pixels apart: 280, 404
      // and 528, all at y 262.
      for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(DrewAt(last, "SheetBlock[" + std::to_string(11 + i) + "]", 280 + 124 * i, 262));
    }
  }
}

TEST(QuestProgress, ThePlaysScoreBoardShowsItUnderTheStageNumber) {
  const std::string folder = MakeGameFolder();
  WriteSave(folder, [](SaveRecordLayout& s) {
    s.ActiveQuest = 1;
    s.BrokenByKind[17] = 17;
  });
  // The run starts a play straight away and lasts 60 frames, long enough for the score board to be
  // drawn.
  GameRun run = RunGame(folder, 60, "", {"--play", "0", "--nodraw"});
  ASSERT_EQ(run.exitStatus, 0);
  const Json& last = run.trace.back();
  EXPECT_TRUE(DrewAt(last, "ImgQuestProgress", 840, 201));
  // "017" and "030" in small digits either side of the plate's slash.
  const int digits[6] = {0, 1, 7, 0, 3, 0};
  // Each three-digit number steps 12 pixels per digit. The gap from 940 to 974 leaves room for the
  // slash.
  const int xs[6] = {916, 928, 940, 974, 986, 998};
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(DrewAt(last, "SheetDigitA[" + std::to_string(digits[i]) + "]", xs[i], 216)) << i;

  // The default save of a fresh folder has no active quest, so no progress plate may be among the
  // drawn assets.
  GameRun without = RunGame(MakeGameFolder(), 60, "", {"--play", "0", "--nodraw"});
  for (const std::string& name : DrawnAssets(without.trace.back()))
    EXPECT_NE(name, "ImgQuestProgress");
}

// The quest board: paging, acceptance and its refusals, completion with the stamp and the reward.
#include <gtest/gtest.h>

#include "data/save_record.h"
#include "platform/kit.h"
#include "screens/quest_board.h"
#include "quests/quest_table.h"
#include "core/shell_state.h"
#include "support_run.h"
#include "support_screens.h"

namespace {

// The press frame is the first of these 182 frames. A press on frame p therefore activates the
// quest on frame p + 181, which the quest-9 test checks from both sides.
constexpr int kAcceptFrames = 121 + 61;  // the acceptance picture appears, then fades
// The stamp waits 4200 ms of clock time, not a frame count. These whole-game runs count it as 168
// frames of 25 ms each, and the unit test below checks the clock rule at two frame lengths.
constexpr int kStampWaitFrames = 4200 / 25;
// Added to the run length after the wait, so that the stamp has paid out before the run ends and
// its results can be read.
constexpr int kStampFrames = 13;
constexpr int kSceneMainMenu = 0;

// Each call makes a fresh game folder and writes a save changed by `edit`. It then runs `frames`
// frames with --nodraw. `script` follows the presses that bring the game to the board, so its
// times count from the run's start, like kQuestBoardIdle.
GameRun RunBoard(const std::function<void(SaveRecordLayout&)>& edit, const std::string& script,
                 int frames) {
  const std::string folder = MakeGameFolder(false);
  WriteSave(folder, edit);
  return RunGame(folder, frames, ToQuestBoard() + script, {"--nodraw"});
}

}  // namespace

TEST(QuestBoard, PagingWrapsBothWays) {
  struct Case {
    std::string keys;
    int cursor;
  };
  // t is the first frame on which the board takes keys. Second presses come two frames after the
  // first, and each run ends ten frames after t.
  const int t = kQuestBoardIdle;
  // The cursor starts on quest 1, and the default save opens two quests. Up goes 1 to 2 and then
  // wraps to 1. Down wraps from 1 to 2 and then goes back to 1.
  const Case cases[] = {
      {Press(t, "UP"), 2},
      {Press(t, "UP") + Press(t + 2, "UP"), 1},  // past QuestsOpen back to 1
      {Press(t, "DOWN"), 2},                     // below 1 round to QuestsOpen
      {Press(t, "DOWN") + Press(t + 2, "DOWN"), 1},
  };
  for (const Case& c : cases) {
    GameRun run = RunBoard([](SaveRecordLayout&) {}, c.keys, t + 10);
    EXPECT_EQ(run.dump["questBoard"]["QuestCursor"].Int(), c.cursor);
  }
}

TEST(QuestBoard, AcceptanceFollowsTheRepeatRuleAndTheStageRoute) {
  struct Case {
    const char* what;
    std::function<void(SaveRecordLayout&)> edit;
    std::string toQuest;
    bool accepted;
  };
  const int t = kQuestBoardIdle;
  // One Down from quest 1 wraps to the highest open quest, so it reaches quests 9, 5 and 6. An
  // empty script stays on quest 1. The cases show that quest 9 still accepts after two clears but
  // refuses after three, and that quest 6 waits for StageOpen[500], which is quest 5's target
  // stage.
  const Case cases[] = {
      {"rule 0, never completed", [](SaveRecordLayout&) {}, "", true},
      {"rule 0, completed once", [](SaveRecordLayout& s) { s.QuestClears[0] = 1; }, "", false},
      {"rule 2, completed twice",
       [](SaveRecordLayout& s) { s.QuestsOpen = 9; s.QuestClears[8] = 2; }, Press(t, "DOWN"), true},
      {"rule 2, completed three times",
       [](SaveRecordLayout& s) { s.QuestsOpen = 9; s.QuestClears[8] = 3; }, Press(t, "DOWN"), false},
      {"rule 1, completed often",
       [](SaveRecordLayout& s) { s.QuestsOpen = 5; s.QuestClears[4] = 50; }, Press(t, "DOWN"), true},
      {"quest 6 before quest stage 1 is open",
       [](SaveRecordLayout& s) { s.QuestsOpen = 6; }, Press(t, "DOWN"), false},
      {"quest 6 once quest stage 1 is open",
       [](SaveRecordLayout& s) { s.QuestsOpen = 6; s.StageOpen[500] = 1; }, Press(t, "DOWN"), true},
  };
  for (const Case& c : cases) {
    // Return comes two frames after any Down. The run stops two frames after Return, far inside
    // the 182-frame acceptance picture.
    GameRun run = RunBoard(c.edit, c.toQuest + Press(t + 2, "RETURN"), t + 4);
    // State 4 shows the picture under way after an acceptance, and 0 shows a refusal. ActiveQuest
    // stays 0 in every case because the quest only becomes active when the picture ends.
    EXPECT_EQ(run.dump["questBoard"]["QuestState"].Int(), c.accepted ? 4 : 0) << c.what;
    EXPECT_EQ(run.dump["SaveRecord"]["ActiveQuest"].Int(), 0) << c.what;
  }
}

TEST(QuestBoard, AcceptingQuest5OpensTheWayToQuest6) {
  const int t = kQuestBoardIdle;
  // Down to quest 6: refused; Down to quest 5: accepted; Up to quest 6: now accepted.
  const int accept5 = t + 10, accept6 = accept5 + kAcceptFrames + 10;
  // Quest 6 is refused at t + 4. Down at t + 8 reaches quest 5, and Return at t + 10 accepts it,
  // so it is active at t + 191. The Up at accept6 − 4 (t + 198) finds the board idle again, and
  // quest 6 is accepted at accept6.
  const std::string keys = Press(t, "DOWN") + Press(t + 4, "RETURN") + Press(t + 8, "DOWN") +
                           Press(accept5, "RETURN") + Press(accept6 - 4, "UP") +
                           Press(accept6, "RETURN");
  GameRun run = RunBoard(
      [](SaveRecordLayout& s) {
        s.QuestsOpen = 6;
        // Progress left over from before, set so that the test can see the acceptance of quest 6
        // clear it.
        s.BrokenByKind[17] = 12;
        s.QuestStageCleared = 1;
      },
      keys, accept6 + kAcceptFrames + 5);
  const Json& save = run.dump["SaveRecord"];
  EXPECT_EQ(save["ActiveQuest"].Int(), 6);
  // Quest 5's acceptance opened stage 500, and this is what let quest 6 through. Quest 6's
  // acceptance opened 501 and cleared the old progress.
  EXPECT_EQ(save["StageOpen"][500].Int(), 1);
  EXPECT_EQ(save["StageOpen"][501].Int(), 1);
  EXPECT_EQ(save["BrokenByKind"][17].Int(), 0);
  EXPECT_EQ(save["QuestStageCleared"].Int(), 0);
  // The run ends five frames after quest 6's picture, so the board is idle.
  EXPECT_EQ(run.dump["questBoard"]["QuestState"].Int(), 0);
}

TEST(QuestBoard, AcceptingQuest9OpensStage20AtOnce) {
  const int t = kQuestBoardIdle;
  // The frame of the press is the first of the 182; the last one activates the quest.
  const int activation = t + 2 + kAcceptFrames - 1;
  // A run of activation + 1 frames includes the activation frame, and a run of `activation` frames
  // stops just before it.
  GameRun run = RunBoard([](SaveRecordLayout& s) { s.QuestsOpen = 9; },
                         Press(t, "DOWN") + Press(t + 2, "RETURN"), activation + 1);
  EXPECT_EQ(run.dump["SaveRecord"]["ActiveQuest"].Int(), 9);
  // QuestTargetStage(9) is 19. That stage opens on activation, not on the press.
  EXPECT_EQ(run.dump["SaveRecord"]["StageOpen"][19].Int(), 1);
  // One frame less and the picture is still fading.
  GameRun early = RunBoard([](SaveRecordLayout& s) { s.QuestsOpen = 9; },
                           Press(t, "DOWN") + Press(t + 2, "RETURN"), activation);
  EXPECT_EQ(early.dump["questBoard"]["QuestState"].Int(), 5);
  EXPECT_EQ(early.dump["SaveRecord"]["StageOpen"][19].Int(), 0);
}

TEST(QuestBoard, ACompletedQuestIsStampedAndPaid) {
  struct Case {
    int quest;
    std::function<void(SaveRecordLayout&)> progress;
    std::function<void(const Json&)> check;
  };
  // In every case the active quest's conditions are already met, so the board goes straight to the
  // stamp wait without keys. Quest 24 gets 80 breaks of each of its five kinds, quest 30 is a
  // stage quest met by QuestStageCleared, and quest 2 gets 10 breaks of kinds 11 to 13.
  const Case cases[] = {
      {24,
       [](SaveRecordLayout& s) {
         for (int kind : {10, 11, 26, 27, 39}) s.BrokenByKind[kind] = 80;
       },
       [](const Json& save) {
         for (int kind = 52; kind <= 77; ++kind) EXPECT_EQ(save["BlockUnlocked"][kind].Int(), 1);
         // Kinds 51 and 78 stay locked, which pins the unlocked range to exactly 52 to 77.
         EXPECT_EQ(save["BlockUnlocked"][51].Int(), 0);
         EXPECT_EQ(save["BlockUnlocked"][78].Int(), 0);
         EXPECT_EQ(save["Bombs"].Int(), 4 + 10);
         EXPECT_EQ(save["SpareLives"].Int(), 2);
         EXPECT_EQ(save["Experience"].Int(), 1000);
       }},
      {30, [](SaveRecordLayout& s) { s.QuestStageCleared = 1; },
       [](const Json& save) {
         for (int kind = 78; kind <= 113; ++kind) EXPECT_EQ(save["BlockUnlocked"][kind].Int(), 1);
         EXPECT_EQ(save["BlockUnlocked"][77].Int(), 0);
         EXPECT_EQ(save["BlockUnlocked"][114].Int(), 0);
       }},
      {2,
       [](SaveRecordLayout& s) {
         // 98 spare lives, so the reward can be seen to land on 99.
         s.SpareLives = 98;
         s.BrokenByKind[11] = s.BrokenByKind[12] = s.BrokenByKind[13] = 10;
       },
       [](const Json& save) { EXPECT_EQ(save["SpareLives"].Int(), 99); }},
  };
  for (const Case& c : cases) {
    GameRun run = RunBoard(
        [&](SaveRecordLayout& s) {
          // 30 open quests put every quest of the cases within reach.
          s.QuestsOpen = 30;
          s.ActiveQuest = c.quest;
          c.progress(s);
        },
        "", kQuestBoardIdle + kStampWaitFrames + kStampFrames);
    const Json& save = run.dump["SaveRecord"];
    EXPECT_EQ(save["ActiveQuest"].Int(), 0) << c.quest;
    // QuestClears is indexed from zero, so the clears of quest q sit at q − 1.
    EXPECT_EQ(save["QuestClears"][c.quest - 1].Int(), 1) << c.quest;
    // After paying, the cursor is on the paid quest's page.
    EXPECT_EQ(run.dump["questBoard"]["QuestCursor"].Int(), c.quest);
    c.check(save);
  }
}

TEST(QuestBoard, XLeavesForTheMenu) {
  const int t = kQuestBoardIdle;
  // The run goes on 60 frames after X so the scene change can finish.
  GameRun run = RunBoard([](SaveRecordLayout&) {}, Press(t, "X"), t + 60);
  EXPECT_EQ(run.dump["shell"]["Scene"].Int(), kSceneMainMenu);
  EXPECT_EQ(run.dump["shell"]["NextBgm"].Int(), 0);
}

TEST(QuestBoardUnit, TheStampWaits4200MillisecondsOfTheClockNotFrames) {
  // Frame lengths of 25 ms and 100 ms give 168 and 42 frames. Only the clock time should decide
  // when the stamp starts.
  for (uint32_t frameMs : {25u, 100u}) {
    StartScreenUnit();
    // Quest 1 asks for 30 breaks of kind 17 (see the progress test), so the first frame finds it
    // met and starts waiting.
    SaveRecord.ActiveQuest = 1;
    SaveRecord.BrokenByKind[17] = 30;
    QuestBoardFrame();
    ASSERT_EQ(QuestBoard.QuestState, QuestWaitingForStamp);
    const int frames = static_cast<int>(4200 / frameMs);
    // At 25 ms the loop sleeps 167 times, 4175 ms in all, so the stamp still waits. The extra
    // sleep after it reaches 4200 ms. At 100 ms the loop sleeps 41 times, 4100 ms in all.
    for (int i = 1; i < frames; ++i) {
      Sleep(frameMs);
      QuestBoardFrame();
    }
    EXPECT_EQ(QuestBoard.QuestState, QuestWaitingForStamp) << frameMs;
    Sleep(frameMs);
    QuestBoardFrame();
    EXPECT_EQ(QuestBoard.QuestState, QuestStamping) << frameMs;
  }
}

TEST(QuestBoardUnit, PagingAndAcceptanceWaitWhileAQuestIsBeingPaid) {
  StartScreenUnit();
  SaveRecord.ActiveQuest = 1;
  SaveRecord.BrokenByKind[17] = 30;
  QuestBoardFrame();
  // Up and Return are both pressed on the second frame, while the quest waits for its stamp.
  Shell.KeyHoldFrames[KeyUp] = 1;
  Shell.KeyHoldFrames[KeyReturn] = 1;
  QuestBoardFrame();
  // The cursor stays on quest 1 and no acceptance starts.
  EXPECT_EQ(QuestBoard.QuestCursor, 1);
  EXPECT_EQ(QuestBoard.QuestState, QuestWaitingForStamp);
}

TEST(QuestBoardUnit, AcceptingAQuestStartsItsProgressFromNothing) {
  StartScreenUnit();
  SaveRecordLayout& s = SaveRecord;
  s.QuestsOpen = 5;
  // Progress sits on the first, a middle and the last of the 300 kinds, so that the reset is seen
  // across the whole array.
  s.ActiveQuest = 3;  // replaced, with its progress
  s.QuestStageCleared = 1;
  s.BrokenByKind[0] = 4;
  s.BrokenByKind[7] = 299;
  s.BrokenByKind[299] = 5;
  // The cursor is put on quest 5 directly instead of by paging.
  QuestBoard.QuestCursor = 5;
  Shell.KeyHoldFrames[KeyReturn] = 1;
  QuestBoardFrame();
  // Return is released after one frame so that later frames do not press it again.
  Shell.KeyHoldFrames[KeyReturn] = 0;
  ASSERT_EQ(QuestBoard.QuestState, QuestAcceptAppearing);
  // The press frame was the first of the 182, so at most 181 more frames are run. The loop stops
  // early once the board is idle, and the ASSERT checks that it got there.
  for (int frame = 1; frame < kAcceptFrames && QuestBoard.QuestState != QuestIdle; ++frame)
    QuestBoardFrame();
  ASSERT_EQ(QuestBoard.QuestState, QuestIdle);
  EXPECT_EQ(s.ActiveQuest, 5);
  EXPECT_EQ(s.QuestStageCleared, 0);
  for (int kind = 0; kind < 300; ++kind) EXPECT_EQ(s.BrokenByKind[kind], 0) << kind;
  // Accepting quest 5 opens its target stage, 500.
  EXPECT_EQ(s.StageOpen[500], 1);
}

TEST(QuestTable, OnlyStageQuestsNameATargetStage) {
  // Only stage quests give a stage. Others give −1, and so do 0, 31 and −1, which are outside the
  // quests.
  EXPECT_EQ(QuestTargetStage(5), 500);
  EXPECT_EQ(QuestTargetStage(9), 19);
  EXPECT_EQ(QuestTargetStage(30), 507);
  for (int quest : {0, 1, 24, 31, -1}) EXPECT_EQ(QuestTargetStage(quest), -1) << quest;
}

// The stage select and its advisor: the strip of cards, moving the selection, starting and
// leaving, and the advisor's remarks and advice as she types them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "language/cp932.h"
#include "platform/kit.h"
#include "play/play_state.h"
#include "screens/advisor_texts.h"
#include "screens/screen_texts.h"
#include "screens/stage_select.h"
#include "core/shell_state.h"
#include "support_run.h"
#include "support_screens.h"
#include "support_shot.h"
#include "support_trace.h"

namespace {

constexpr int kScenePlay = 3, kSceneStageSelect = 1, kSceneMainMenu = 0;
constexpr int kCardSpacing = 380;

int CountDraws(const Json& frame, const std::string& asset) {
  auto names = DrawnAssets(frame);
  return static_cast<int>(std::count(names.begin(), names.end(), asset));
}

// The three lines the advisor types for `entry` of `table`, in UTF-8.
std::vector<std::string> EntryLines(int table, int entry) {
  LoadScreenTexts();
  std::vector<std::string> lines;
  for (int i = 0; i < 3; ++i) lines.push_back(Cp932ToUtf8(AdvisorLine(table, entry, i)));
  return lines;
}

std::vector<std::string> TypedLines(const Json& stageSelect) {
  std::vector<std::string> lines;
  for (const Json& line : stageSelect["AdvisorText"].items) lines.push_back(line.text);
  return lines;
}

// The text lines drawn in one trace frame (the trace lists an empty text as a nameless draw).
std::vector<std::string> DrawnTexts(const Json& frame) {
  std::vector<std::string> texts;
  for (const Json& d : frame["draws"].items) {
    if (!d.Has("asset"))
      texts.push_back(d["text"].text);
    else if (d["asset"].text.empty())
      texts.push_back("");
  }
  return texts;
}

void OpenQuestStages(const std::string& folder) {
  WriteSave(folder, [](SaveRecordLayout& s) { s.StageOpen[500] = s.StageOpen[501] = 1; });
}

}  // namespace

TEST(StageSelect, TheStripShowsFiftyCardsAndTheOpenQuestCards) {
  for (bool questsOpen : {false, true}) {
    const std::string folder = MakeGameFolder(false);
    for (const char* logo : {"Logo05", "Logo09", "Logo10", "Logo34"})
      WritePicture(folder, std::string("image/Menu/") + logo + ".png", 16, 16);
    if (questsOpen) OpenQuestStages(folder);
    const int t = kStageSelectIdle;
    GameRun run = RunGame(folder, t + 25, ToStageSelect() + Press(t, "RIGHT"));
    const Json& onStageOne = run.trace[t - 1];
    EXPECT_EQ(CountDraws(onStageOne, "ImgLogo05"), 50);
    EXPECT_EQ(CountDraws(onStageOne, "ImgLogo34"), questsOpen ? 2 : 0);
    EXPECT_EQ(CountDraws(onStageOne, "ImgLogo10"), 1);  // stage 1 is open
    EXPECT_EQ(CountDraws(run.trace[t + 1], "ImgLogo09"), 1);  // stage 2 is locked
  }
}

TEST(StageSelect, HeldKeysStepOneCardEvery19FramesSidewaysAnd4UpAndDown) {
  struct Case {
    const char* key;
    int heldFrames, stageIndex, scroll;
  };
  const Case cases[] = {
      {"RIGHT", 19, 1, -kCardSpacing},        // one whole step
      {"RIGHT", 39, 3, -2 * kCardSpacing - 20},  // the third step has just begun
      {"UP", 8, 2, -2 * kCardSpacing},
      {"UP", 9, 3, -2 * kCardSpacing - 95},
      {"RIGHT", 1000, 49, -49 * kCardSpacing},  // stops at stage 50
  };
  const int t = kStageSelectIdle;
  for (const Case& c : cases) {
    GameRun run = RunGame(MakeGameFolder(false), t + c.heldFrames,
                          ToStageSelect() + Hold(t, t + c.heldFrames, c.key), {"--nodraw"});
    EXPECT_EQ(run.dump["shell"]["StageIndex"].Int(), c.stageIndex) << c.key << c.heldFrames;
    EXPECT_EQ(run.dump["stageSelect"]["SelScroll"].Int(), c.scroll) << c.key << c.heldFrames;
  }
}

TEST(StageSelect, LeftFromStageOneReachesTheOpenQuestCardsOnly) {
  const std::string folder = MakeGameFolder(false);
  OpenQuestStages(folder);
  const int t = kStageSelectIdle;
  GameRun run = RunGame(folder, t + 100, ToStageSelect() + Hold(t, t + 99, "LEFT"), {"--nodraw"});
  EXPECT_EQ(run.dump["shell"]["StageIndex"].Int(), -2);
  EXPECT_EQ(run.dump["stageSelect"]["SelScroll"].Int(), 2 * kCardSpacing);
}

TEST(StageSelect, ReturnOnAQuestCardPlaysThatQuestStage) {
  const std::string folder = MakeGameFolder();  // the play needs the stage files
  WriteSave(folder, [](SaveRecordLayout& s) { s.StageOpen[500] = 1; });
  const int t = kStageSelectIdle;
  GameRun run = RunGame(folder, t + 90,
                        ToStageSelect() + Press(t, "LEFT") + Press(t + 30, "RETURN"), {"--nodraw"});
  const Json& shell = run.dump["shell"];
  EXPECT_EQ(shell["Scene"].Int(), kScenePlay);
  EXPECT_EQ(shell["StageIndex"].Int(), 500);
  EXPECT_EQ(shell["NextBgm"].Int(), 8);
}

TEST(StageSelect, XLeavesForTheMenuAndForgetsTheRemark) {
  const int t = kStageSelectIdle;
  GameRun run = RunGame(MakeGameFolder(false), t + 60, ToStageSelect() + Press(t, "X"));
  EXPECT_EQ(run.dump["shell"]["Scene"].Int(), kSceneMainMenu);
  EXPECT_EQ(run.dump["shell"]["NextBgm"].Int(), 0);
  EXPECT_EQ(run.dump["stageSelect"]["AdvisorPick"].Int(), -1);
  EXPECT_EQ(run.dump["stageSelect"]["TypeLine"].Int(), 0);
}

// The controls panel under the advisor offers R only while the selected stage has a kept clear
// (R buzzes otherwise) and tells of the quest stages only while one is open. Two runs that differ
// in that alone differ on the screen only on the R line or the note.
TEST(StageSelect, TheControlsOfferOnlyWhatThereIs) {
  const int t = kStageSelectIdle;
  struct Box {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  };
  const Box replayLine = {336, 619, 612, 651}, note = {20, 692, 620, 748};
  auto shotOf = [&](bool replayKept, bool questOpen, GameRun* run = nullptr) {
    const std::string folder = MakeGameFolder();
    if (replayKept) {
      std::filesystem::create_directories(folder + "/replays");
      WriteWholeFile(folder + "/replays/best-stage-01.mrp", "kept");
    }
    if (questOpen) WriteSave(folder, [](SaveRecordLayout& s) { s.StageOpen[500] = 1; });
    const GameRun r = RunGame(folder, t + 2, ToStageSelect() + Press(t, "R"),
                              {"--shot", folder + "/shot.bmp"});
    if (run) *run = r;
    return ReadShot(folder + "/shot.bmp");
  };
  GameRun bare;
  const Shot plain = shotOf(false, false, &bare);
  ASSERT_TRUE(plain.Loaded());
  // No kept clear: R sounds the refusal and the stage select stays.
  EXPECT_TRUE(Sounded(bare.trace[t], "SndSE022"));
  EXPECT_EQ(bare.dump["shell"]["Scene"].Int(), kSceneStageSelect);

  // Pixels that differ from the plain run inside and outside `box`, and how much brighter the
  // other run is inside it.
  auto compare = [&](const Shot& other, const Box& box, int& inside, int& outside, long& lighter) {
    inside = outside = 0;
    lighter = 0;
    for (int y = 540; y < 768; ++y)
      for (int x = 0; x < 832; ++x) {
        const auto a = plain.Pixel(x, y), b = other.Pixel(x, y);
        if (a == b) continue;
        (box.Holds(x, y) ? inside : outside) += 1;
        lighter += (b[0] + b[1] + b[2]) - (a[0] + a[1] + a[2]);
      }
  };
  int inside = 0, outside = 0;
  long lighter = 0;
  compare(shotOf(true, false), replayLine, inside, outside, lighter);
  EXPECT_GT(inside, 1000) << "the R line looks the same with a kept clear";
  EXPECT_EQ(outside, 0);
  EXPECT_GT(lighter, 0) << "the R line is not greyed out without a kept clear";
  compare(shotOf(false, true), note, inside, outside, lighter);
  EXPECT_GT(inside, 500) << "no note on the quest stages while one is open";
  EXPECT_EQ(outside, 0);
}

TEST(StageSelect, TheAdvisorChatsOnArrival) {
  GameRun run = RunGame(MakeGameFolder(false), kStageSelectIdle + 100, ToStageSelect());
  const Json& s = run.dump["stageSelect"];
  const int pick = s["AdvisorPick"].Int();
  ASSERT_TRUE(pick >= 0 && pick <= 9) << pick;
  EXPECT_EQ(TypedLines(s), EntryLines(TableChat, pick));
  EXPECT_EQ(s["TypeLine"].Int(), 3);
}

TEST(StageSelect, AdviceAnswersTheSelection) {
  struct Case {
    const char* what;
    std::string move;
    int entry;
  };
  const int t = kStageSelectIdle;
  const Case cases[] = {
      {"stage 1", "", 2},
      {"a locked stage", Press(t, "RIGHT"), 0},
      {"a quest stage", Press(t, "LEFT"), 1},
  };
  for (const Case& c : cases) {
    const std::string folder = MakeGameFolder(false);
    OpenQuestStages(folder);
    GameRun run = RunGame(folder, t + 200, ToStageSelect() + c.move + Press(t + 30, "C"));
    const Json& s = run.dump["stageSelect"];
    EXPECT_EQ(s["TypeMode"].Int(), 1) << c.what;
    EXPECT_EQ(TypedLines(s), EntryLines(TableAdvice, c.entry)) << c.what;
  }
}

TEST(StageSelect, TypingShowsOneFullWidthCharacterAFrame) {
  // Advice 0 (a locked stage): a first line of 30 characters, a second of 11, no third.
  const int t = kStageSelectIdle, c = t + 30;
  const std::string script = ToStageSelect() + Press(t, "RIGHT") + Press(c, "C");
  const std::vector<std::string> lines = EntryLines(TableAdvice, 0);
  ASSERT_EQ(lines[0].size(), 30u * 3);  // UTF-8: three bytes a character
  GameRun run = RunGame(MakeGameFolder(false), c + 60, script);
  for (int k = 1; k <= 30; ++k) {
    std::vector<std::string> drawn = DrawnTexts(run.trace[c + k]);
    ASSERT_EQ(drawn.size(), 3u) << k;
    // The typed characters, then what is left of the 49 full-width spaces.
    std::string expected = lines[0].substr(0, 3 * k);
    for (int i = k; i < 49; ++i) expected += "　";
    EXPECT_EQ(drawn[0], expected) << k;
  }
  // One frame later the zeros cut the spaces off; the second line starts two frames after that.
  EXPECT_EQ(DrawnTexts(run.trace[c + 31])[0], lines[0]);
  EXPECT_EQ(DrawnTexts(run.trace[c + 32])[1].substr(0, 3), "　");
  EXPECT_EQ(DrawnTexts(run.trace[c + 33])[1].substr(0, 3), lines[1].substr(0, 3));
  // The second line's 11 characters, its zeros, the move to the third line, the third line's
  // zeros: the empty line clears its spaces on c + 46, and the typing ends on c + 47.
  EXPECT_EQ(DrawnTexts(run.trace[c + 44])[1], lines[1]);
  EXPECT_NE(DrawnTexts(run.trace[c + 45])[2], "");
  EXPECT_EQ(DrawnTexts(run.trace[c + 46])[2], "");
  for (int last : {c + 46, c + 47}) {
    GameRun upTo = RunGame(MakeGameFolder(false), last + 1, script);
    EXPECT_EQ(upTo.dump["stageSelect"]["TypeLine"].Int(), last == c + 46 ? 2 : 3) << last - c;
  }
}

TEST(StageSelectUnit, AfterAPlayTheRemarkComesFromItsTable) {
  struct Case {
    int lastPlayResult, table;
  };
  for (const Case& c : {Case{1, TableClear}, Case{2, TableGameOver}}) {
    StartScreenUnit();
    Play.LastPlayResult = c.lastPlayResult;
    Shell.Scene = SceneStageSelect;
    for (int frame = 0; frame < 120; ++frame) StageSelectFrame();
    const int pick = Advisor.AdvisorPick;
    ASSERT_TRUE(pick >= 0 && pick <= 2) << pick;
    for (int line = 0; line < 3; ++line)
      EXPECT_STREQ(Advisor.AdvisorText[line], AdvisorLine(c.table, pick, line)) << line;
    // Leaving with X forgets the outcome: the next visit chats.
    Shell.KeyHoldFrames[KeyX] = 1;
    StageSelectFrame();
    EXPECT_EQ(Play.LastPlayResult, 0);
  }
}

// Each case opens only the stage it starts, so that a check of a neighbour's slot shows.
TEST(StageSelectUnit, ReturnOrZStartsOnlyAnOpenStageWithTheMusicOfItsGroup) {
  struct StartCase {
    const char* what;
    int selected;           // StageIndex in the stage select
    std::vector<int> open;  // StageOpen slots set besides stage 1's
    int key;
    bool starts;
    int stageIndex, bgm;  // once started
  };
  const StartCase cases[] = {
      {"stage 1", 0, {}, KeyReturn, true, 0, 3},
      {"stage 10", 9, {9}, KeyZ, true, 9, 3},
      {"stage 11", 10, {10}, KeyReturn, true, 10, 4},
      {"stage 20", 19, {19}, KeyReturn, true, 19, 4},
      {"stage 21", 20, {20}, KeyReturn, true, 20, 5},
      {"stage 30", 29, {29}, KeyReturn, true, 29, 5},
      {"stage 31", 30, {30}, KeyReturn, true, 30, 6},
      {"stage 40", 39, {39}, KeyReturn, true, 39, 6},
      {"stage 41", 40, {40}, KeyReturn, true, 40, 9},
      {"stage 50", 49, {49}, KeyZ, true, 49, 9},
      {"locked stage 2", 1, {0, 2}, KeyReturn, false, 1, 0},
      {"quest stage 1", -1, {500}, KeyReturn, true, 500, 8},
      {"quest stage 2", -2, {501}, KeyZ, true, 501, 8},
      {"closed quest stage 1 beside an open one", -1, {501}, KeyReturn, false, -1, 0},
      {"closed quest stage 2 beside an open one", -2, {500, 502}, KeyReturn, false, -2, 0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartScreenUnit();
    Shell.Scene = SceneStageSelect;
    for (int slot : c.open) SaveRecord.StageOpen[slot] = 1;
    Shell.StageIndex = c.selected;
    StageSelect.SelScroll = -kCardSpacing * c.selected;
    Shell.KeyHoldFrames[c.key] = 1;
    StageSelectFrame();
    EXPECT_EQ(Shell.StageIndex, c.stageIndex);
    if (c.starts) {
      EXPECT_EQ(Shell.FadeState, FadeOut);
      EXPECT_EQ(Shell.NextScene, ScenePlay);
      EXPECT_EQ(Shell.NextBgm, c.bgm);
    } else {
      EXPECT_EQ(Shell.FadeState, 0);
    }
  }
}

TEST(StageSelectUnit, TheRemarkWaitsForTheFadeIn) {
  StartScreenUnit();
  Shell.FadeLevel = 10;
  StageSelectFrame();
  EXPECT_EQ(Advisor.AdvisorPick, -1);
  EXPECT_EQ(Advisor.AdvisorMouth, 0);
  Shell.FadeLevel = 0;
  StageSelectFrame();
  EXPECT_NE(Advisor.AdvisorPick, -1);
}

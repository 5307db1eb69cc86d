// How plays end, through mirubane-run and in-process: clears and what they record, game over, the
// pause and its quit, level-ups, stage-file plays, and the runner's bot.
#include <gtest/gtest.h>

#include <string>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "play/results.h"
#include "core/shell_state.h"
#include "support_play.h"
#include "support_play_state.h"

namespace {

constexpr int kSceneMainMenu = 0, kSceneStageSelect = 1, kScenePlay = 3, kSceneEnding = 5,
              kSceneError = -9999999;
constexpr int kFadeOut = -1000;
// The runs load no assets: each result screen lasts kMissingJingleFrames, as for a jingle that
// failed to load.

// One breakable block at (10, 20), hit by the first of three balls launched from x 400 on
// frame 75; its cell empties and the stage clears on frame 95 with all three balls in play.
PlaySetup ClearSetup() { return PlaySetup{TestStage().Set(10, 20, 10)}; }
const char kThreeLaunches[] =
    "0 key C down\n0 mouse 400 700\n53 key Z down\n54 key Z up\n55 key X down\n56 key X up\n"
    "57 key Z down\n58 key Z up\n";
constexpr int kClearFrame = 95;

TEST(PlayEnd, AClearRecordsTheResultAndLeadsOnByStage) {
  struct ClearCase {
    int stageIndex;
    int nextScene, nextBgm;
    int indexAfter;
    int opened;  // StageOpen slot that the clear opens, or -1
  };
  const ClearCase cases[] = {
      {48, kSceneStageSelect, 1, 48, 49},
      {49, kSceneEnding, -1, 49, 50},
      {520, kSceneStageSelect, 1, -21, -1},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.stageIndex);
    PlaySetup setup = ClearSetup();
    setup.builtInIndex = c.stageIndex;
    const int frames = kClearFrame + kMissingJingleFrames + 2;
    GameRun run = RunPlay(setup, frames, kThreeLaunches);
    ASSERT_EQ(run.trace.size(), static_cast<size_t>(frames));
    const Json& cleared = run.trace[kClearFrame];
    EXPECT_EQ(PlayField(run.trace[kClearFrame - 1], "EndState"), 0);
    EXPECT_EQ(PlayField(cleared, "EndState"), 2);
    EXPECT_EQ(PlayField(cleared, "BallsOnScreen"), 3);
    // The clear screen lasts as long as the jingle would; then the fade-out starts.
    const int leave = kClearFrame + kMissingJingleFrames - 1;
    EXPECT_EQ(run.trace[leave - 1]["FadeState"].Int(), 0);
    EXPECT_EQ(run.trace[leave]["FadeState"].Int(), kFadeOut);
    EXPECT_EQ(PlayField(run.trace[leave], "PlayPhase"), 0);
    const Json& save = run.dump["SaveRecord"];
    EXPECT_EQ(save["BallStock"].Int(), 20);  // 20 - 3 launched + 3 in play at the clear
    const int score = 0 + 1 + 2 + 200;
    EXPECT_EQ(save["BestScore"][c.stageIndex].Int(), score);
    EXPECT_EQ(save["TopScore"].Int(), score);
    EXPECT_EQ(save["Experience"].Int(), 1);
    int openCount = 0;
    for (const Json& open : save["StageOpen"].items) openCount += open.Int();
    EXPECT_EQ(openCount, c.opened < 0 ? 1 : 2);  // stage 1 is open from the start
    if (c.opened >= 0) {
      EXPECT_EQ(save["StageOpen"][c.opened].Int(), 1);
    }
    const Json& shell = run.dump["shell"];
    EXPECT_EQ(shell["NextScene"].Int(), c.nextScene);
    EXPECT_EQ(shell["NextBgm"].Int(), c.nextBgm);
    EXPECT_EQ(shell["StageIndex"].Int(), c.indexAfter);
    EXPECT_EQ(run.dump["play"]["LastPlayResult"].Int(), 1);
  }
}

TEST(PlayEnd, WithNoStockLeftThePlayGoesOnUntilTheLastBallIsLost) {
  PlaySetup setup{TestStage().Set(24, 0, 124)};
  setup.builtInIndex = 0;
  setup.save = [](SaveRecordLayout& s) { s.BallStock = 1; };
  setup.stage.ballSteps = 12;
  // Launch, then take the bar up out of the way.
  const std::string script =
      "0 key C down\n0 mouse 400 700\n53 key Z down\n54 key C up\n54 mouse 800 47\n";
  GameRun run = RunPlay(setup, 3000, script);
  const int lost =
      FirstFrame(run, 54, [](const Json& f) { return PlayField(f, "BallsOnScreen") == 0; });
  ASSERT_GT(lost, 54);
  for (int f = 53; f < lost; ++f) ASSERT_EQ(PlayField(run.trace[f], "EndState"), 0) << f;
  EXPECT_EQ(PlayField(run.trace[lost], "EndState"), 4);
  EXPECT_EQ(PlayField(run.trace[lost], "LastPlayResult"), 2);
  const int leave = lost + kMissingJingleFrames - 1;
  ASSERT_LT(leave + 30, 3000);
  EXPECT_EQ(run.trace[leave]["FadeState"].Int(), kFadeOut);
  // After a game over the player has 5 lives and 20 balls.
  EXPECT_EQ(run.dump["SaveRecord"]["Lives"].Int(), 5);
  EXPECT_EQ(run.dump["SaveRecord"]["BallStock"].Int(), 20);
  EXPECT_EQ(run.dump["shell"]["Scene"].Int(), kSceneStageSelect);
}

TEST(PlayEnd, QuitFromThePausePutsTheEntryCopiesBack) {
  struct QuitCase {
    const char* what;
    int builtInIndex;  // -1: a stage file played from the main menu
    int indexAfter, nextScene, nextBgm;
  };
  const QuitCase cases[] = {
      {"built-in stage 1", 0, 0, kSceneStageSelect, 1},
      {"quest stage 21, handed back as -21", 520, -21, kSceneStageSelect, 1},
      {"stage file", -1, 1000, kSceneMainMenu, 0},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The ball breaks a bomb block on frame 75, which also brings the level-up at 120
    // experience (but for the stage file, which earns none).
    PlaySetup setup{TestStage().Set(10, 20, 83).Set(24, 0, 124)};
    setup.builtInIndex = c.builtInIndex;
    setup.save = [](SaveRecordLayout& s) {
      s.Experience = 119;
      s.Bombs = 4;
    };
    const std::string script =
        "0 key C down\n0 mouse 400 700\n53 key Z down\n54 key Z up\n"
        "80 key SPACE down\n81 key SPACE up\n85 key RETURN down\n";
    GameRun run = RunPlay(setup, 100, script);
    ASSERT_EQ(run.trace.size(), 100u);
    EXPECT_EQ(PlayField(run.trace[79], "Paused"), 0);
    EXPECT_EQ(PlayField(run.trace[80], "Paused"), 1);
    // Nothing moves while paused, and the pause holds through the quit.
    EXPECT_EQ(Ball(run.trace[80])["BallY"].number, Ball(run.trace[99])["BallY"].number);
    EXPECT_EQ(PlayField(run.trace[99], "Paused"), 1);
    EXPECT_EQ(PlayField(run.trace[85], "PlayPhase"), 0);
    EXPECT_EQ(run.trace[85]["FadeState"].Int(), kFadeOut);
    const Json& save = run.dump["SaveRecord"];
    EXPECT_EQ(save["BallStock"].Int(), 20);
    EXPECT_EQ(save["Experience"].Int(), 119);
    EXPECT_EQ(save["Level"].Int(), 1);
    EXPECT_EQ(save["Bombs"].Int(), 4);
    EXPECT_EQ(save["QuestsOpen"].Int(), 2);
    EXPECT_EQ(save["BrokenByKind"][83].Int(), 1);  // the quest counters stay
    EXPECT_EQ(run.dump["shell"]["StageIndex"].Int(), c.indexAfter);
    EXPECT_EQ(run.dump["shell"]["NextScene"].Int(), c.nextScene);
    EXPECT_EQ(run.dump["shell"]["NextBgm"].Int(), c.nextBgm);
    EXPECT_EQ(run.dump["play"]["LastPlayResult"].Int(), 0);
  }
}

TEST(PlayEnd, AQuitFreezesThePlayEvenWhenSpaceUnpausesOnTheSamePass) {
  // The ball would break the bomb block (with experience and a quest count) on frame 75; the
  // player pauses on frame 60 and quits on frame 65.
  PlaySetup setup{TestStage().Set(10, 20, 83).Set(24, 0, 124)};
  setup.builtInIndex = 0;
  setup.save = [](SaveRecordLayout& s) { s.Experience = 119; };
  const std::string launch = "0 key C down\n0 mouse 400 700\n53 key Z down\n54 key Z up\n"
                             "60 key SPACE down\n61 key SPACE up\n";
  struct Quit {
    const char* name;
    const char* keys;
  };
  const Quit quits[] = {{"Return", "65 key RETURN down\n"},
                        {"Space and Return", "65 key RETURN down\n65 key SPACE down\n"}};
  constexpr int kQuit = 65, kLastPlayPass = 90;  // the fade-out switches scenes on pass 91
  for (const Quit& quit : quits) {
    SCOPED_TRACE(quit.name);
    GameRun run = RunPlay(setup, kLastPlayPass + 1, launch + quit.keys);
    ASSERT_EQ(run.trace.size(), static_cast<size_t>(kLastPlayPass + 1));
    EXPECT_EQ(run.trace[kQuit]["FadeState"].Int(), kFadeOut);
    for (int f = kQuit; f <= kLastPlayPass; ++f) {
      ASSERT_EQ(run.trace[f]["Scene"].Int(), kScenePlay) << f;
      EXPECT_EQ(PlayField(run.trace[f], "Paused"), 1) << f;
      EXPECT_EQ(Ball(run.trace[f])["BallY"].number, Ball(run.trace[60])["BallY"].number) << f;
    }
    const Json& save = run.dump["SaveRecord"];
    EXPECT_EQ(save["BrokenByKind"][83].Int(), 0);
    EXPECT_EQ(save["Experience"].Int(), 119);
    EXPECT_EQ(run.dump["play"]["StageScore"].Int(), 0);
  }
}

// Stages that are over from the start, played with the game's pictures and sounds: the entry
// restarts the play on every pass of the fade-in, and the end checks wait until it is over.
TEST(PlayEnd, AStageOverFromTheStartEndsOnceAfterTheFadeIn) {
  struct Case {
    const char* name;
    std::string stageFile;  // played as a player's file; empty: the built-in stage `index`
    int index;
    int ballStock;
    const char* jingle;
    const char* picture;
    int indexAfter;
  };
  const Case cases[] = {
      {"empty stage file", TestStage().Bytes(), 0, 20, "SndSE008", "ImgKuria02", 0},
      {"stage file of items only", TestStage().Set(5, 5, 78).Set(6, 5, 82).Bytes(), 0, 20,
       "SndSE008", "ImgKuria02", 0},
      {"built-in stage without balls", "", 0, 0, "SndSE009", "ImgKuria01", 0},
      {"quest stage without balls", "", 500, 0, "SndSE009", "ImgKuria01", -1},
  };
  constexpr int kFrames = kFirstPlayFrame + 200;  // the jingle, then the fade to the menus
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = MakeGameFolder();
    const int stock = c.ballStock;
    WriteWholeFile(folder + "/SaveData.dat",
                   SaveFileBytes([stock](SaveRecordLayout& s) { s.BallStock = stock; }));
    std::vector<std::string> args = {"--nodraw"};
    if (c.stageFile.empty()) {
      args.insert(args.end(), {"--play", std::to_string(c.index)});
    } else {
      WriteWholeFile(folder + "/stage.bdst", c.stageFile);
      args.insert(args.end(), {"--play-file", folder + "/stage.bdst"});
    }
    GameRun run = RunGame(folder, kFrames, "", args);
    ASSERT_EQ(run.trace.size(), static_cast<size_t>(kFrames));
    std::vector<int> jingles, pictures;
    for (int f = 0; f < kFrames; ++f) {
      ASSERT_NE(run.trace[f]["Scene"].Int(), kSceneError) << f;
      for (const Json& sound : run.trace[f]["sounds"].items)
        if (sound.text == c.jingle) jingles.push_back(f);
      for (const std::string& asset : DrawnAssets(run.trace[f]))
        if (asset == c.picture) pictures.push_back(f);
    }
    EXPECT_EQ(jingles, std::vector<int>{kFirstPlayFrame});
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures.front(), kFirstPlayFrame);
    EXPECT_EQ(run.dump["shell"]["Scene"].Int(), c.stageFile.empty() ? kSceneStageSelect : kSceneMainMenu);
    EXPECT_EQ(run.dump["shell"]["StageIndex"].Int(), c.indexAfter);
  }
}

TEST(PlayEnd, AQuestStageClearedFromTheStartKeepsItsIndexThroughTheFadeIn) {
  PlaySetup emptyQuest{TestStage()};
  emptyQuest.builtInIndex = 500;
  GameRun quest = RunPlay(emptyQuest, kFirstPlayFrame + kMissingJingleFrames + 30, "");
  for (const Json& frame : quest.trace) ASSERT_NE(frame["Scene"].Int(), kSceneError);
  EXPECT_EQ(quest.dump["shell"]["Scene"].Int(), kSceneStageSelect);
  EXPECT_EQ(quest.dump["shell"]["StageIndex"].Int(), -1);
  EXPECT_EQ(quest.dump["play"]["LastPlayResult"].Int(), 1);
}

TEST(PlayEnd, SpacePausesOnlyWhenPressedAndNeverDuringTheResultScreen) {
  const std::string script =
      "60 key SPACE down\n61 key SPACE up\n"
      "70 key SPACE down\n"  // unpauses; held, it does not pause again
      "90 key SPACE up\n";
  GameRun run = RunPlay(PlaySetup{TestStage().Set(24, 0, 124)}, 95, script);
  ASSERT_EQ(run.trace.size(), 95u);
  EXPECT_EQ(PlayField(run.trace[59], "Paused"), 0);
  for (int f = 60; f < 70; ++f) EXPECT_EQ(PlayField(run.trace[f], "Paused"), 1) << f;
  for (int f = 70; f < 95; ++f) EXPECT_EQ(PlayField(run.trace[f], "Paused"), 0) << f;
  // A stage with nothing to break clears at once; Space on its screen does nothing.
  GameRun cleared = RunPlay(PlaySetup{TestStage().Set(3, 3, 5)}, 80, "60 key SPACE down\n");
  EXPECT_EQ(PlayField(cleared.trace[60], "EndState"), 2);
  EXPECT_EQ(PlayField(cleared.trace[60], "Paused"), 0);
}

TEST(PlayEnd, ExperienceWorthFourLevelsPaysThemOutOnePopupAtATime) {
  PlaySetup setup{TestStage().Set(24, 0, 124)};
  setup.builtInIndex = 0;
  setup.save = [](SaveRecordLayout& s) {
    s.Experience = 1200;
    s.Level = 1;
    s.Bombs = 4;
  };
  GameRun run = RunPlay(setup, 200, "");
  std::vector<int> popups;
  for (size_t f = 1; f < run.trace.size(); ++f)
    if (PlayField(run.trace[f], "LevelUpPopup") == 1 &&
        PlayField(run.trace[f - 1], "LevelUpPopup") == 0)
      popups.push_back(static_cast<int>(f));
  ASSERT_EQ(popups.size(), 4u);
  for (size_t i = 1; i < popups.size(); ++i) EXPECT_EQ(popups[i] - popups[i - 1], 26);
  const Json& save = run.dump["SaveRecord"];
  EXPECT_EQ(save["Level"].Int(), 5);
  EXPECT_EQ(save["Bombs"].Int(), 12);
  EXPECT_EQ(save["QuestsOpen"].Int(), 6);
  EXPECT_EQ(save["Experience"].Int(), 1200);
}

class PlayResultsUnit : public PlayInProcess {};

TEST_F(PlayResultsUnit, ALevelIsGainedAtItsThresholdNotOneBelow) {
  struct LevelCase {
    const char* what;
    int level, experience, questsOpen, popup, endState;
    int levelAfter, experienceAfter, questsOpenAfter;
  };
  const LevelCase cases[] = {
      {"one below the first threshold", 1, 119, 2, 0, 0, 1, 119, 2},
      {"at the first threshold", 1, 120, 2, 0, 0, 2, 120, 3},
      {"one below 234000 at level 52", 52, 233999, 2, 0, 0, 52, 233999, 2},
      {"at 234000 at level 52", 52, 234000, 2, 0, 0, 53, 234000, 3},
      {"at the last threshold", 97, 950000, 29, 0, 0, 98, 950000, 30},
      {"one below the last threshold", 97, 949999, 2, 0, 0, 97, 949999, 2},
      {"the top level", 98, 99999999, 30, 0, 0, 98, 99999999, 30},
      {"past the experience limit", 1, 100000000, 30, 0, 0, 2, 99999999, 30},
      {"while the last popup shows", 1, 120, 2, 1, 0, 1, 120, 2},
      {"after the stage has ended", 1, 120, 2, 0, 2, 1, 120, 2},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartEmptyPlay(1);
    SaveRecord.Level = c.level;
    SaveRecord.Experience = c.experience;
    SaveRecord.QuestsOpen = c.questsOpen;
    SaveRecord.Bombs = 4;
    Play.LevelUpPopup = c.popup;
    Play.LevelUpPopupAlpha = 255;
    Play.EndState = c.endState;
    CheckLevelUp();
    RaiseLevelUpPopup();
    const bool gained = c.levelAfter > c.level;
    EXPECT_EQ(SaveRecord.Level, c.levelAfter);
    EXPECT_EQ(SaveRecord.Experience, c.experienceAfter);
    EXPECT_EQ(SaveRecord.QuestsOpen, c.questsOpenAfter);
    EXPECT_EQ(SaveRecord.Bombs, gained ? 6 : 4);
    if (gained) {
      EXPECT_EQ(Play.LevelUpPopup, 1);  // raised once already: one step up and 10 fainter
      EXPECT_EQ(Play.LevelUpPopupY, 369);
      EXPECT_EQ(Play.LevelUpPopupAlpha, 245);
    }
  }
}

// A stage's entry starts the play afresh whatever the last play left: a quit from the pause leaves
// its score, its balls, a power-up and a paused, ended state behind, and the next play's score is
// what the results and the best-replay store record.
TEST_F(PlayResultsUnit, AStagesEntryStartsAfreshWhateverTheLastPlayLeft) {
  Play.StageScore = 48210;
  Play.BallsOnScreen = 3;
  Play.EndState = 4;
  Play.Paused = 1;
  Play.PowerMode = 2;
  Play.BombState = 2;
  Play.BarHitState = 3;
  Play.RecoveryTimer = 12;
  Play.LastPlayResult = 2;
  Play.LastLifeWarningAlpha = 180;
  Play.PlayPhase = PhaseIdle;
  SaveRecord.Lives = 1;
  SaveRecord.BallStock = 17;
  SaveRecord.Bombs = 6;
  Balls.BallState[7] = 2;
  Balls.BallY[7] = 300.0f;
  Board.CellState[Cell(3, 4)] = -12;
  Board.BlockScale[Cell(3, 4)] = 0.25f;
  StageRecord.BarHalfWidth = 44;
  Shell.FilePlayFlag = 1;  // the stage is in the record
  EnterPlay();

  const struct {
    const char* field;
    int value, fresh;
  } fields[] = {
      {"StageScore", Play.StageScore, 0},
      {"BallsOnScreen", Play.BallsOnScreen, 0},
      {"EndState", Play.EndState, 0},
      {"Paused", Play.Paused, 0},
      {"PowerMode", Play.PowerMode, 0},
      {"BombState", Play.BombState, 0},
      {"BarHitState", Play.BarHitState, 0},
      {"RecoveryTimer", Play.RecoveryTimer, 80},
      {"LastPlayResult", Play.LastPlayResult, 0},
      {"LastLifeWarningAlpha", Play.LastLifeWarningAlpha, 0},
      {"PlayPhase", Play.PlayPhase, PhaseRunning},
      {"Lives", SaveRecord.Lives, 5},
      {"BallStockAtEntry", Play.BallStockAtEntry, 17},
      {"BombsAtEntry", Play.BombsAtEntry, 6},
      {"TargetHalfWidth", Play.TargetHalfWidth, 44},
      {"BallState[7]", Balls.BallState[7], 0},
      {"CellState", Board.CellState[Cell(3, 4)], CellIntact},
  };
  for (const auto& f : fields) EXPECT_EQ(f.value, f.fresh) << f.field;
  EXPECT_EQ(Balls.BallY[7], -100.0f);
  EXPECT_EQ(Board.BlockScale[Cell(3, 4)], 1.0f);
}

// The frame an outcome is found: what it records, and quest stages (500..999) handed back to the
// stage select as -1, -2, ...
TEST_F(PlayResultsUnit, EachOutcomeRecordsItsResultAndHandsBackQuestStages) {
  struct OutcomeCase {
    const char* what;
    bool cleared;  // else out of balls
    int stageIndex, filePlay, activeQuest;
    int indexAfter, opened;  // StageOpen slot the clear opens, or -1
    int questStageCleared;
  };
  const OutcomeCase cases[] = {
      {"stage 1 cleared", true, 0, 0, 0, 0, 1, 0},
      {"stage 49 cleared", true, 48, 0, 0, 48, 49, 0},
      {"stage 50 cleared", true, 49, 0, 0, 49, 50, 0},
      {"stage 20 cleared, the stage of quest 9", true, 19, 0, 9, 19, 20, 1},
      {"quest stage 1 cleared, the stage of quest 5", true, 500, 0, 5, -1, -1, 1},
      {"quest stage 21 cleared while quest 5 is active", true, 520, 0, 5, -21, -1, 0},
      {"the last quest stage cleared", true, 999, 0, 0, -500, -1, 0},
      {"stage file cleared", true, 1000, 1, 0, 1000, -1, 0},
      {"game over on stage 1", false, 0, 0, 0, 0, -1, 0},
      {"game over on quest stage 1", false, 500, 0, 5, -1, -1, 0},
      {"game over on the last quest stage", false, 999, 0, 0, -500, -1, 0},
      {"game over on a stage file", false, 1000, 1, 0, 1000, -1, 0},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartEmptyPlay(1);
    Shell.StageIndex = c.stageIndex;
    Shell.FilePlayFlag = c.filePlay;
    SaveRecord.ActiveQuest = c.activeQuest;
    Play.StageScore = 300;
    if (c.cleared) {
      SaveRecord.BallStock = 5;
      Play.BallsOnScreen = 3;
      Play.EndState = 1;
    } else {
      SaveRecord.BallStock = 0;
      Play.BallsOnScreen = 0;
    }
    RunEndChecks();
    EXPECT_EQ(Play.EndState, c.cleared ? 2 : 4);
    EXPECT_EQ(Play.LastPlayResult, c.cleared ? 1 : 2);
    EXPECT_EQ(Shell.StageIndex, c.indexAfter);
    EXPECT_EQ(SaveRecord.QuestStageCleared, c.questStageCleared);
    int openCount = 0;
    for (int open : SaveRecord.StageOpen) openCount += open;
    EXPECT_EQ(openCount, c.opened < 0 ? 1 : 2);  // stage 1 is open from the start
    if (c.opened >= 0) {
      EXPECT_EQ(SaveRecord.StageOpen[c.opened], 1);
    }
    EXPECT_EQ(SaveRecord.BestScore[c.stageIndex], c.cleared ? 300 : 0);
    EXPECT_EQ(SaveRecord.TopScore, c.cleared ? 300 : 0);
    EXPECT_EQ(SaveRecord.BallStock, c.cleared ? 8 : 0);  // the balls in play go back to the stock
  }
}

TEST_F(PlayResultsUnit, TheLastLifeWarningShowsOnlyOnTheVeryLastLife) {
  struct WarningCase {
    int lives, spareLives, alphaBefore;
    int alphaAfter;  // the opacity grows only on the very last life
  };
  const WarningCase cases[] = {
      {1, 0, 0, 10}, {1, 0, 250, 260}, {1, 0, 255, 255},
      {2, 0, 0, 0},  {1, 1, 0, 0},     {0, 0, 0, 0},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "lives " << c.lives << " spare " << c.spareLives
                                    << " opacity " << c.alphaBefore);
    SaveRecord.Lives = c.lives;
    SaveRecord.SpareLives = c.spareLives;
    Play.LastLifeWarningAlpha = c.alphaBefore;
    FadeInLastLifeWarning();
    EXPECT_EQ(Play.LastLifeWarningAlpha, c.alphaAfter);
  }
}

// The best score shown for a selection: built-in stages and stage files by their index, quest
// stages handed back as -k from slot 499 + k, and nothing past the record.
TEST_F(PlayResultsUnit, BestScoreOfAStageReadsItsOwnSlot) {
  for (int i = 0; i < 1001; ++i) SaveRecord.BestScore[i] = 1000 + i;
  const std::pair<int, int> cases[] = {{0, 1000},    {49, 1049},  {-1, 1500}, {-500, 1999},
                                       {1000, 2000}, {-502, 0},   {1001, 0}};
  for (const auto& [index, best] : cases) EXPECT_EQ(BestScoreOfStage(index), best) << index;
}

TEST(PlayEnd, AStageFilePlayLeavesTheStocksAsTheyWereAndEarnsNoExperience) {
  // Z breaks the block at (10, 20), X the bomb block at (12, 20); the stage clears on frame 95.
  PlaySetup setup{TestStage().Set(10, 20, 10).Set(12, 20, 83)};
  setup.save = [](SaveRecordLayout& s) {
    s.BallStock = 7;
    s.Bombs = 3;
    s.SpareLives = 2;
    s.Experience = 50;
  };
  const std::string script =
      "0 key C down\n0 mouse 400 700\n53 key Z down\n54 key Z up\n55 key X down\n56 key X up\n";
  GameRun during = RunPlay(setup, 90, script);
  EXPECT_EQ(during.dump["SaveRecord"]["BallStock"].Int(), 5);
  EXPECT_EQ(during.dump["SaveRecord"]["Bombs"].Int(), 4);
  EXPECT_EQ(during.dump["SaveRecord"]["Experience"].Int(), 50);
  EXPECT_EQ(during.dump["shell"]["StageIndex"].Int(), 1000);

  GameRun after = RunPlay(setup, kClearFrame + kMissingJingleFrames + 30, script);
  EXPECT_EQ(after.dump["shell"]["Scene"].Int(), kSceneMainMenu);
  EXPECT_EQ(after.dump["shell"]["StageIndex"].Int(), 0);  // back to the one selected before
  const Json& save = after.dump["SaveRecord"];
  EXPECT_EQ(save["BallStock"].Int(), 7);
  EXPECT_EQ(save["Bombs"].Int(), 3);
  EXPECT_EQ(save["SpareLives"].Int(), 2);
  EXPECT_EQ(save["Experience"].Int(), 50);
  EXPECT_EQ(save["BrokenByKind"][10].Int(), 1);
  EXPECT_EQ(save["BestScore"][1000].Int(), 1 + 200 + 50);
  EXPECT_EQ(save["TopScore"].Int(), 251);
  EXPECT_EQ(after.dump["play"]["LastPlayResult"].Int(), 1);
}

TEST(PlayEnd, TheStocksStopAtWhatTheHudShows) {
  PlaySetup setup{TestStage().Set(24, 0, 124)};
  setup.save = [](SaveRecordLayout& s) {
    s.BallStock = 12345678;
    s.Bombs = 25;
  };
  GameRun run = RunPlay(setup, 30, "");
  EXPECT_EQ(run.dump["SaveRecord"]["BallStock"].Int(), 9999999);
  EXPECT_EQ(run.dump["SaveRecord"]["Bombs"].Int(), 18);
  EXPECT_GT(run.dump["play"]["BombIconSpin"].number, 0);
  setup.save = [](SaveRecordLayout& s) { s.Bombs = 0; };
  EXPECT_EQ(RunPlay(setup, 30, "").dump["play"]["BombIconSpin"].number, 0);  // no bombs, no spin
}

TEST(PlayBot, TheBotClearsAStageByItselfAndDoesNothingWhenNotAsked) {
  TestStage stage;
  stage.ballSteps = 4;
  for (int c = 2; c <= 22; c += 2) stage.Set(c, 3, 10).Set(c, 9, 12);
  PlaySetup setup{stage};
  setup.builtInIndex = 0;
  setup.tracePlay = false;
  setup.extraArgs = {"--bot", "--god"};
  GameRun run = RunPlay(setup, 6000, "");
  EXPECT_EQ(run.dump["play"]["LastPlayResult"].Int(), 1);
  EXPECT_EQ(run.dump["SaveRecord"]["BrokenByKind"][10].Int(), 11);
  EXPECT_EQ(run.dump["SaveRecord"]["BrokenByKind"][12].Int(), 11);
  EXPECT_EQ(run.dump["SaveRecord"]["StageOpen"][1].Int(), 1);

  setup.extraArgs.clear();
  GameRun idle = RunPlay(setup, 300, "");
  EXPECT_EQ(idle.dump["play"]["BallsOnScreen"].Int(), 0);
  EXPECT_EQ(idle.dump["SaveRecord"]["BallStock"].Int(), 20);
}

}  // namespace

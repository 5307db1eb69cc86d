// The main menu through the headless runner: the wheel and its cursor, the items, saving, and the
// stage-file item's dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support_run.h"
#include "support_screens.h"

namespace {

// Values of the dumped shell "Scene" field that the tests compare against.
constexpr int kSceneMainMenu = 0, kSceneStageSelect = 1, kSceneEditor = 2, kScenePlay = 3,
              kSceneQuestBoard = 4;
// Frames a wheel turn lasts: the angle grows 4 degrees a frame, so one 72-degree step takes 18
// frames.
constexpr int kTurnFrames = 18;

// Counts the dumped message boxes that carry the save caption, so each save shows up as one box.
int CountSaveBoxes(const GameRun& run) {
  int count = 0;
  for (const Json& box : run.dump["messageBoxes"].items)
    if (box["caption"].text == "セーブ") ++count;
  return count;
}

}  // namespace

TEST(MainMenu, TheCursorTurnsTheWheelOneItemPerFreshPress) {
  struct Case {
    const char* what;
    std::string presses;
    int cursor, angle;
  };
  // Every press is placed relative to kMenuIdle, after the ToMenu part of the script.
  const int t = kMenuIdle;
  std::string fiveDowns;
  // Presses 20 frames apart land after the previous 18-frame turn has ended, so each one is taken.
  for (int i = 0; i < 5; ++i) fiveDowns += Press(t + 20 * i, "DOWN");
  // Worked numbers: five Downs give cursor 5 mod 5 = 0 but angle 5 × 72 = 360, never reduced. Up
  // from 0 wraps to 4 at -72. A press at t + 18 falls on the turn's last frame and is dropped,
  // while t + 19 gives a second step, 144.
  const Case cases[] = {
      {"five Downs come round to item 0, the wheel unwrapped", fiveDowns, 0, 360},
      {"Up from item 0 selects item 4, turning backwards", Press(t, "UP"), 4, -72},
      {"a held Down does not repeat", Hold(t, t + 80, "DOWN"), 1, 72},
      {"a press during a turn is ignored", Press(t, "DOWN") + Press(t + 10, "DOWN"), 1, 72},
      {"so is one on the frame the turn ends", Press(t, "DOWN") + Press(t + kTurnFrames, "DOWN"),
       1, 72},
      {"the next frame takes a press",
       Press(t, "DOWN") + Press(t + kTurnFrames + 1, "DOWN"), 2, 144},
  };
  for (const Case& c : cases) {
    // Each run lasts until t + 120, so every turn has come to rest before the dump, which the zero
    // MenuWheelMotion check confirms.
    GameRun run = RunGame(MakeGameFolder(false), t + 120, ToMenu() + c.presses);
    ASSERT_EQ(run.exitStatus, 0) << c.what;
    const Json& menu = run.dump["menu"];
    EXPECT_EQ(menu["MenuCursor"].Int(), c.cursor) << c.what;
    EXPECT_EQ(menu["MenuWheelAngle"].Int(), c.angle) << c.what;
    EXPECT_EQ(menu["MenuWheelMotion"].Int(), 0) << c.what;
    EXPECT_EQ(run.dump["shell"]["Scene"].Int(), kSceneMainMenu) << c.what;
  }
}

TEST(MainMenu, TheWheelTurns72DegreesOver18Frames) {
  // Ends the run on the two last frames of the turn and on the first frame after it.
  for (int extra : {kTurnFrames - 2, kTurnFrames - 1, kTurnFrames}) {
    // The last pass of the run is kMenuIdle + extra.
    GameRun run = RunGame(MakeGameFolder(false), kMenuIdle + extra + 1, ToMenu() + Press(kMenuIdle, "DOWN"));
    const Json& menu = run.dump["menu"];
    // The press frame already turns the wheel 4 degrees, so extra 16 gives 4 × 17 = 68, and extra
    // 17 reaches the full 72. MenuWheelMotion stays 1 through extra 17 and is 0 only at 18.
    const int angle = extra < kTurnFrames - 1 ? 4 * (extra + 1) : 72;
    EXPECT_EQ(menu["MenuWheelAngle"].Int(), angle) << extra;
    EXPECT_EQ(menu["MenuWheelMotion"].Int(), extra < kTurnFrames ? 1 : 0) << extra;
  }
}

// With the wheel at rest after k Downs, the explanation of item k is on screen and the model
// facing the camera (wheel angle 0) is the one made for that item.
TEST(MainMenu, TheModelInFrontIsTheSelectedItemsOwn) {
  // Object names expected in the model file of each item, indexed by item.
  const char* const kItemModels[5] = {"flag", "document", "pencil", "scroll", "disk"};
  for (int item = 0; item < 5; ++item) {
    std::string downs;
    for (int i = 0; i < item; ++i) downs += Press(kMenuIdle + 20 * i, "DOWN");
    // The last Down falls at kMenuIdle + 20 × (item - 1), so the run ends 21 frames later, after
    // its turn is done. For item 0 it ends on kMenuIdle + 1.
    const int frames = kMenuIdle + 20 * item + 1;
    GameRun run = RunGame(MakeGameFolder(), frames, ToMenu() + downs, {"--nodraw"});
    // The trace holds one entry per frame, and its last entry lists what the final frame drew.
    ASSERT_EQ(run.trace.size(), static_cast<size_t>(frames));
    const std::vector<std::string> drawn = DrawnAssets(run.trace.back());
    const std::string explanation = "ImgSetumei[" + std::to_string(item) + "]";
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), explanation), drawn.end()) << item;
    const Json& menu = run.dump["menu"];
    ASSERT_EQ(menu["MenuWheelMotion"].Int(), 0) << item;
    int front = -1;
    // The front model is the one whose own place i × 72 plus the wheel angle is a whole turn.
    // After one Down the angle is 72 and model 4 gives 288 + 72 = 360. After one Up the angle is
    // -72 and model 1 gives 0.
    for (int i = 0; i < 5; ++i)
      if ((i * 72 + menu["MenuWheelAngle"].Int()) % 360 == 0) front = i;
    ASSERT_NE(front, -1) << item;
    // Model files are numbered from 1 (Menu01 to Menu05) and are read from the real game folder.
    const std::string model = ReadWholeFile(std::string(MIRUBANE_GAME_FOLDER) + "/image/3D/Menu0" +
                                            std::to_string(front + 1) + ".mqo");
    EXPECT_NE(model.find(std::string("Object \"") + kItemModels[item] + "\""), std::string::npos)
        << "item " << item << " shows Menu0" << front + 1 << ".mqo in front";
  }
}

TEST(MainMenu, ItemsLeadToTheirScenesWithTheirMusic) {
  struct Case {
    std::string moves;
    int scene, bgm;
  };
  const int t = kMenuIdle;
  // No move confirms item 0. Two Downs confirm item 2 and two Ups confirm item 3, each with its
  // scene and music number. Return comes at t + 40, after the second turn (begun at t + 20) has
  // ended at t + 38.
  const Case cases[] = {
      {"", kSceneStageSelect, 1},
      {Press(t, "DOWN") + Press(t + 20, "DOWN"), kSceneEditor, 2},
      {Press(t, "UP") + Press(t + 20, "UP"), kSceneQuestBoard, 7},
  };
  for (const Case& c : cases) {
    GameRun run = RunGame(MakeGameFolder(false), t + 120, ToMenu() + c.moves + Press(t + 40, "RETURN"));
    const Json& shell = run.dump["shell"];
    EXPECT_EQ(shell["Scene"].Int(), c.scene);
    EXPECT_EQ(shell["NextBgm"].Int(), c.bgm);
    EXPECT_EQ(shell["FilePlayFlag"].Int(), 0);
    // Whichever item was confirmed, the quest board's pick must stay within 0 to 3.
    const int pick = run.dump["questBoard"]["QuestPick"].Int();
    EXPECT_TRUE(pick >= 0 && pick <= 3) << pick;
  }
}

TEST(MainMenu, AConfirmationDuringATurnActsOnTheNewItem) {
  // Up selects the save item at once; Return three frames into the turn saves.
  GameRun run = RunGame(MakeGameFolder(false), kMenuIdle + 40,
                        ToMenu() + Press(kMenuIdle, "UP") + Press(kMenuIdle + 3, "RETURN"));
  EXPECT_EQ(CountSaveBoxes(run), 1);
  EXPECT_TRUE(std::filesystem::exists(run.folder + "/SaveData.dat"));
  EXPECT_EQ(run.dump["menu"]["MenuWheelAngle"].Int(), -72);
}

TEST(MainMenu, ASaveConfirmedOnTwoFramesInARowWritesOnce) {
  // Up's turn began at kMenuIdle and ended 18 frames later, so the wheel is at rest by t.
  const int t = kMenuIdle + 20;  // item 4, the wheel at rest
  const std::string toSave = ToMenu() + Press(kMenuIdle, "UP");
  // Return and then Z on the very next frame are both confirmations, but the latch lets only the
  // first one save.
  GameRun twice = RunGame(MakeGameFolder(false), t + 10, toSave + Press(t, "RETURN") + Press(t + 1, "Z"));
  EXPECT_EQ(CountSaveBoxes(twice), 1);
  // A frame without a confirmation lifts the latch again.
  GameRun again = RunGame(MakeGameFolder(false), t + 10,
                          toSave + Press(t, "RETURN") + Press(t + 1, "Z") + Press(t + 3, "RETURN"));
  EXPECT_EQ(CountSaveBoxes(again), 2);
}

TEST(MainMenu, SavedProgressIsThereAfterARestart) {
  const std::string folder = MakeGameFolder(false);
  // The developer chord with its experience key adds 500; then Up and save.
  const int t = kMenuIdle;
  // Ctrl and Shift are held across the F7 frame. Up at t + 5 comes after the chord, and Return at
  // t + 30 comes after that turn ends at t + 23.
  const std::string script = ToMenu() + Hold(t, t + 2, "LCONTROL") + Hold(t, t + 2, "LSHIFT") +
                             Press(t, "F7") + Press(t + 5, "UP") + Press(t + 30, "RETURN");
  GameRun first = RunGame(folder, t + 40, script);
  ASSERT_EQ(first.dump["SaveRecord"]["Experience"].Int(), 500);
  ASSERT_EQ(CountSaveBoxes(first), 1);
  // A second run on the same folder, with no input, loads SaveData.dat at start-up.
  GameRun second = RunGame(folder, 5, "");
  EXPECT_EQ(second.dump["SaveRecord"]["Experience"].Int(), 500);
  EXPECT_EQ(second.dump["messageBoxes"].size(), 0u);  // the check words passed
}

TEST(MainMenu, CancellingTheStageFileDialogReturnsToTheMenuAsItWas) {
  const int t = kMenuIdle;
  // Item 1 with no answer queued: the dialog is cancelled. Then item 0 still works.
  const std::string script = ToMenu() + Press(t, "DOWN") + Press(t + 20, "RETURN") +
                             Press(t + 40, "UP") + Press(t + 60, "RETURN");
  GameRun atCancel = RunGame(MakeGameFolder(false), t + 22, script);
  const Json& shell = atCancel.dump["shell"];
  ASSERT_EQ(atCancel.dump["dialogs"].size(), 1u);
  EXPECT_EQ(atCancel.dump["dialogs"][0]["kind"].text, "open");
  EXPECT_EQ(atCancel.dump["dialogs"][0]["answer"].text, "");
  EXPECT_EQ(shell["Scene"].Int(), kSceneMainMenu);
  EXPECT_EQ(shell["StageIndex"].Int(), 0);
  EXPECT_EQ(shell["FilePlayFlag"].Int(), 0);
  EXPECT_EQ(shell["FadeState"].Int(), 0);

  GameRun later = RunGame(MakeGameFolder(false), t + 140, script);
  EXPECT_EQ(later.dump["shell"]["Scene"].Int(), kSceneStageSelect);
}

TEST(MainMenu, ARefusedStageFileIsToldAndTheMenuStaysAsItWas) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    const char* text;
  };
  std::string builtIn =
      ReadWholeFile(std::string(MIRUBANE_GAME_FOLDER) + "/System/System001.bdst");
  // Pinning the size keeps the 2000-byte cut and the four bytes at offset 2208, the last four of
  // the file, meaningful.
  ASSERT_EQ(builtIn.size(), 2212u);
  const Case cases[] = {
      {"missing", "", "ステージファイルを読み込めませんでした。"},
      {"too short", builtIn.substr(0, 2000), "このファイルはステージファイルではありません。"},
      {"a built-in stage", builtIn, "ゲームに付属のステージは開けません。"},
  };
  const int t = kMenuIdle;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = MakeGameFolder(false);
    // In the "missing" case nothing is written, so the dialog's answer names a file that is not
    // there.
    if (!c.bytes.empty()) WriteWholeFile(folder + "/chosen.bdst", c.bytes);
    // Item 1 with the refused file; the same item again then plays a good one.
    std::string good = builtIn;
    // A copy of the built-in stage with its last four bytes changed, which the dialog accepts
    // where the unchanged built-in is refused.
    good.replace(2208, 4, "MRBU");
    WriteWholeFile(folder + "/good.bdst", good);
    // Each "dialog" line queues an answer. The first dialog opened takes chosen.bdst, and the
    // second takes good.bdst.
    const std::string script = ToMenu() + "0 dialog chosen.bdst\n" + Press(t, "DOWN") +
                               Press(t + 20, "RETURN") + "0 dialog good.bdst\n" +
                               Press(t + 40, "RETURN");
    // Stops two frames after the first Return, while the error box is up.
    GameRun refused = RunGame(folder, t + 22, script);
    const Json& shell = refused.dump["shell"];
    ASSERT_EQ(refused.dump["messageBoxes"].size(), 1u);
    const Json& box = refused.dump["messageBoxes"][0];
    EXPECT_EQ(box["caption"].text, "ステージファイルエラー");
    EXPECT_EQ(box["text"].text, std::string(c.text) + "\n[エンターを押してください]");
    EXPECT_EQ(shell["Scene"].Int(), kSceneMainMenu);
    EXPECT_EQ(shell["StageIndex"].Int(), 0);
    EXPECT_EQ(shell["FilePlayFlag"].Int(), 0);
    EXPECT_EQ(shell["FadeState"].Int(), 0);
    // A zero mark and a zero first grid cell show that nothing of the refused file was copied.
    const Json& stage = refused.dump["StageRecord"];
    EXPECT_EQ(stage["StageMark"].Int(), 0);  // nothing of the file reached the stage in memory
    EXPECT_EQ(stage["Grid"][0].Int(), 0);

    // The longer run reaches the second Return at t + 40, which loads good.bdst and starts play.
    GameRun again = RunGame(folder, t + 80, script);
    EXPECT_EQ(again.dump["shell"]["Scene"].Int(), kScenePlay);
    EXPECT_EQ(again.dump["shell"]["StageIndex"].Int(), 1000);
    // The mark the test wrote at offset 2208 of the good copy.
    EXPECT_EQ(again.dump["StageRecord"]["StageMark"].Int(), 0x5542524D);
  }
}

// A player who keeps the save elsewhere behind a symbolic link: the save goes there and the link
// stays, however the link is made.
TEST(MainMenu, ASaveBehindASymbolicLinkGoesWhereTheLinkPoints) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it names
    std::string target;                                      // the file the save ends in
    bool targetThere;                                        // a save exists there at the start
  };
  const Case cases[] = {
      {"a link into another folder", {{"SaveData.dat", "keep/mine.dat"}}, "keep/mine.dat", true},
      {"a link to a link", {{"SaveData.dat", "keep/link.dat"}, {"keep/link.dat", "mine.dat"}},
       "keep/mine.dat", true},
      {"a link to a file not there yet", {{"SaveData.dat", "keep/mine.dat"}}, "keep/mine.dat",
       false},
      {"an absolute link", {{"SaveData.dat", "/ABSOLUTE/keep/mine.dat"}}, "keep/mine.dat", true},
  };
  const int t = kMenuIdle;
  const std::string script = ToMenu() + Hold(t, t + 2, "LCONTROL") + Hold(t, t + 2, "LSHIFT") +
                             Press(t, "F7") + Press(t + 5, "UP") + Press(t + 30, "RETURN");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = MakeGameFolder(false);
    std::filesystem::create_directories(folder + "/keep");
    if (c.targetThere) {
      // Writes a save worth 100 experience as SaveData.dat and moves it to the target, so that
      // name is free for the link.
      WriteSave(folder, [](SaveRecordLayout& s) { s.Experience = 100; });
      std::filesystem::rename(folder + "/SaveData.dat", folder + "/" + c.target);
    }
    for (const auto& [link, names] : c.links) {
      std::string target = names;
      // "/ABSOLUTE" is 9 characters, so substr(9) keeps the slash: "/ABSOLUTE/keep/mine.dat"
      // becomes folder + "/keep/mine.dat".
      if (target.starts_with("/ABSOLUTE/")) target = folder + target.substr(9);
      // A relative link target resolves from the link's own folder, so keep/link.dat naming
      // "mine.dat" reaches keep/mine.dat.
      std::filesystem::create_symlink(target, folder + "/" + link);
    }

    GameRun run = RunGame(folder, t + 40, script);
    ASSERT_EQ(CountSaveBoxes(run), 1);
    const int32_t experience = run.dump["SaveRecord"]["Experience"].Int();
    // The chord adds 500 to the 100 already saved, or to 0 when no save existed.
    EXPECT_EQ(experience, (c.targetThere ? 100 : 0) + 500);

    // Each link must still be a link afterwards, not replaced by a regular file.
    for (const auto& link : c.links)
      EXPECT_TRUE(std::filesystem::is_symlink(folder + "/" + link.first)) << link.first;
    // No ".tmp" file may remain anywhere in the folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file was left behind";
    // The target holds the new save: it loads through the link without a box.
    GameRun second = RunGame(folder, 5, "");
    EXPECT_EQ(second.dump["SaveRecord"]["Experience"].Int(), experience);
    EXPECT_EQ(second.dump["messageBoxes"].size(), 0u);
  }
}

// The stage editor through the headless runner, entered straight from the logo (--scene 2):
// the palette, the tools with both buttons, the click latch, ball speed and bar width at their
// limits, the stage files, unknown grid values and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "data/little_endian.h"
#include "data/save_record.h"
#include "data/stage_marks.h"
#include "data/stage_record.h"
#include "support_editor.h"

namespace {

int CountSounds(const GameRun& run, const std::string& sound) {
  int n = 0;
  for (const Json& f : run.trace)
    for (const Json& s : f["sounds"].items) n += s.text == sound;
  return n;
}

int StepsShown(const Json& frame) { return NumberAt(frame, 4, 390); }
int HalfWidthShown(const Json& frame) { return NumberAt(frame, 3, 745); }

}  // namespace

TEST(Editor, TheFadeInWipesEditsAndEditsAfterItStay) {
  Script script(30);
  script.Hold(CellCentre(0, 0), 10).Hold(kWidthUp, 5);  // both while the fade-in runs
  script.Wait(kEditorReady - script.frame()).Click(CellCentre(2, 0)).Hold(kWidthUp, 5);
  GameRun run = RunEditor(MakeGameFolder(), script);
  ASSERT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.trace[26]["Scene"].Int(), kSceneEditor);
  std::vector<int> grid = GridOf(run.dump["StageRecord"]);
  EXPECT_EQ(grid[Cell(0, 0)], -1);
  EXPECT_EQ(grid[Cell(2, 0)], 0);  // the selected kind at start
  EXPECT_EQ(std::count(grid.begin(), grid.end(), -1), kGridCells - 1);
  EXPECT_EQ(run.dump["StageRecord"]["BarHalfWidth"].Int(), 65);
  EXPECT_EQ(run.dump["StageRecord"]["BallSteps"].Int(), 3);
}

TEST(Editor, EachToolPaintsWithTheLeftButtonAndItsOppositeWithTheRight) {
  // Rows 0..4: kind 5 in the even columns 0..8, empty in the odd ones.
  std::string folder = MakeGameFolder();
  StageRecordLayout stage = EmptyStage();
  for (int r = 0; r <= 4; ++r)
    for (int c = 0; c <= 8; c += 2) stage.Grid[Cell(c, r)] = 5;
  WriteStage(folder + "/rows.bdst", stage);

  Script script;
  script.OpenStage("rows.bdst").Click(PaletteCell(7));
  script.DragRow("left", 0, 0, 9);   // place: only the empty cells take kind 7
  script.DragRow("right", 1, 0, 9);  // place, right: empties
  script.Click(Tool(Overwrite)).DragRow("left", 3, 0, 9);
  script.Click(Tool(Erase)).DragRow("right", 2, 0, 9).DragRow("left", 4, 0, 9);
  const int markerFrame = script.frame();
  script.Move(CellCentre(12, 12)).Wait(1);
  GameRun run = RunEditor(folder, script);
  ASSERT_EQ(run.exitStatus, 0);

  std::vector<int> grid = GridOf(run.dump["StageRecord"]);
  for (int c = 0; c <= 9; ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    EXPECT_EQ(grid[Cell(c, 0)], c % 2 == 0 ? 5 : 7);
    EXPECT_EQ(grid[Cell(c, 1)], -1);
    EXPECT_EQ(grid[Cell(c, 2)], 7);
    EXPECT_EQ(grid[Cell(c, 3)], 7);
    EXPECT_EQ(grid[Cell(c, 4)], -1);
  }
  EXPECT_EQ(std::count(grid.begin(), grid.end(), -1), kGridCells - 30);
  EXPECT_EQ(run.dump["editor"]["EditorMode"].Int(), 2);
  EXPECT_EQ(run.dump["editor"]["EditorSelectedKind"].Int(), 7);
  // The marker on the erase tool, the hover frame on the cell under the mouse.
  EXPECT_TRUE(DrewAt(run.trace[markerFrame], "ImgTaku02", 864, 576));
  EXPECT_FALSE(DrewAt(run.trace[markerFrame], "ImgTaku02", 864, 512));
  EXPECT_TRUE(DrewAt(run.trace[markerFrame], "ImgTaku01", 32 + 32 * 12, 32 + 32 * 12));
  // A painted cell shows its tile from the next frame.
  EXPECT_TRUE(DrewAt(run.trace[markerFrame], "SheetBlock[7]", 32 + 32 * 9, 32 + 32 * 2));
}

TEST(Editor, ClickLatchFiresOnTheControlWhereThePressIsReleased) {
  std::string folder = MakeGameFolder();
  StageRecordLayout stage = EmptyStage();
  for (int i = 0; i < kGridCells; i += 3) stage.Grid[i] = 4;
  WriteStage(folder + "/full.bdst", stage);

  Script script;
  script.OpenStage("full.bdst");
  // Pressed on the palette, dragged onto the clear button, released there.
  script.Move(PaletteCell(9)).Button("left", true).Wait(1);
  script.Move(Tool(Clear)).Wait(1);
  const int clearFrame = script.frame();
  script.Button("left", false).Wait(2);
  // Pressed on a control and released off every control: the latch stays set...
  script.Move(Tool(Place)).Button("left", true).Wait(1);
  script.Move(kNowhere).Wait(1).Button("left", false).Wait(2);
  const int latchedFrame = script.frame() - 1;
  // ...so the next control the pointer comes over fires at once, with no button down.
  script.Move(Tool(Erase)).Wait(1);
  const int eraseFrame = script.frame() - 1;
  script.Move(kNowhere).Wait(1);
  GameRun run = RunEditor(folder, script);
  ASSERT_EQ(run.exitStatus, 0);

  std::vector<int> grid = GridOf(run.dump["StageRecord"]);
  EXPECT_EQ(std::count(grid.begin(), grid.end(), -1), kGridCells);
  EXPECT_TRUE(Sounded(run.trace[clearFrame], "SndSE003"));
  EXPECT_EQ(run.dump["editor"]["EditorSelectedKind"].Int(), 0);  // the palette never fired
  EXPECT_FALSE(Sounded(run.trace[latchedFrame], "SndSE003"));
  EXPECT_TRUE(Sounded(run.trace[eraseFrame], "SndSE003"));
  EXPECT_EQ(run.dump["editor"]["EditorMode"].Int(), 2);
  EXPECT_EQ(run.dump["editor"]["ClickLatch"].Int(), 0);
}

TEST(Editor, BallStepsAndBarHalfWidthStopAtTheirLimits) {
  Script script;
  script.Hold(kWidthDown, 60);  // 60 -> 10 in 50 frames, then nothing
  const int atMinimum = script.frame() - 2;
  script.Move(kWidthUp).Button("left", true);
  const int plusStart = script.frame();
  script.Wait(400).Button("left", false).Wait(1);
  for (int i = 0; i < 3; ++i) script.Click(kStepsDown);  // 3 -> 2 -> 1 -> 1
  const int stepsAtOne = script.frame() - 1;
  for (int i = 0; i < 30; ++i) script.Click(kStepsUp);  // 1 -> 30, then a click at the limit
  GameRun run = RunEditor(MakeGameFolder(), script);
  ASSERT_EQ(run.exitStatus, 0);

  // At 10 the minus button shows no hover frame and the width holds.
  EXPECT_EQ(HalfWidthShown(run.trace[kEditorReady + 49]), 10);
  EXPECT_EQ(HalfWidthShown(run.trace[atMinimum]), 10);
  EXPECT_FALSE(DrewAt(run.trace[atMinimum], "ImgTaku01", 0, 704));
  EXPECT_TRUE(DrewAt(run.trace[kEditorReady + 10], "ImgTaku01", 0, 704));
  EXPECT_TRUE(DrewAt(run.trace[atMinimum], "ImgPlayer1", 432 - 10, 737));
  // Held plus: one step a frame, 400 after 390 frames, then no further.
  EXPECT_EQ(HalfWidthShown(run.trace[plusStart]), 11);
  EXPECT_EQ(HalfWidthShown(run.trace[plusStart + 388]), 399);
  EXPECT_EQ(HalfWidthShown(run.trace[plusStart + 389]), 400);
  EXPECT_EQ(HalfWidthShown(run.trace[plusStart + 399]), 400);
  EXPECT_TRUE(DrewAt(run.trace[plusStart + 399], "ImgPlayer1", 432 - 400, 737));
  EXPECT_EQ(run.dump["StageRecord"]["BarHalfWidth"].Int(), 400);
  // The width buttons make no sound; every steps click does, at a limit too.
  for (int f = kEditorReady; f < plusStart + 400; ++f)
    ASSERT_TRUE(run.trace[f]["sounds"].items.empty());
  // The read-out is written before the buttons run: it shows a click from the next frame.
  EXPECT_TRUE(Sounded(run.trace[stepsAtOne], "SndSE003"));
  EXPECT_EQ(StepsShown(run.trace[stepsAtOne + 1]), 1);
  EXPECT_EQ(StepsShown(run.trace[script.frame() - 3]), 29);  // the 29th click's release
  EXPECT_EQ(StepsShown(run.trace[script.frame() - 2]), 30);
  EXPECT_EQ(StepsShown(run.trace.back()), 30);
  EXPECT_EQ(run.dump["StageRecord"]["BallSteps"].Int(), 30);
  EXPECT_EQ(CountSounds(run, "SndSE003"), 33);
}

TEST(Editor, PaletteOffersOnlyUnlockedKindsAndPageOneEndsLocked) {
  // A new save (kinds 0..19) and a save with every kind a quest can unlock (0..113).
  for (int unlocked : {20, 114}) {
    SCOPED_TRACE("kinds unlocked below " + std::to_string(unlocked));
    std::string folder = MakeGameFolder();
    WriteSave(folder, unlocked);
    Script script;
    script.Move(kPreviousPage).Wait(1);  // page 0: no previous page
    const int pageZero = script.frame() - 1;
    script.Click(kNextPage).Wait(1);
    const int pageOne = script.frame() - 1;
    script.Click(PaletteCell(120));  // locked: only the sound
    const int lockedClick = script.frame() - 1;
    script.Click(PaletteCell(100));
    GameRun run = RunEditor(folder, script);
    ASSERT_EQ(run.exitStatus, 0);
    ASSERT_EQ(run.dump["SaveRecord"]["BlockUnlocked"][113].Int(), unlocked > 113 ? 1 : 0);

    EXPECT_FALSE(DrewAt(run.trace[pageZero], "ImgTaku01", 960, 0));
    for (int kind = 0; kind < 72; ++kind) {
      Point p = PaletteCell(kind);
      EXPECT_TRUE(DrewAt(run.trace[pageZero],
                         kind < unlocked ? "SheetBlock[" + std::to_string(kind) + "]" : "ImgLogo35",
                         p.x - 16, p.y - 16))
          << "kind " << kind;
    }
    EXPECT_FALSE(DrewAt(run.trace[pageOne], "ImgTaku01", 992, 0));  // page 1: no next page
    for (int kind = 72; kind < 144; ++kind) {
      Point p = PaletteCell(kind);
      EXPECT_TRUE(DrewAt(run.trace[pageOne],
                         kind < unlocked ? "SheetBlock[" + std::to_string(kind) + "]" : "ImgLogo35",
                         p.x - 16, p.y - 16))
          << "kind " << kind;
    }
    EXPECT_TRUE(Sounded(run.trace[lockedClick], "SndSE003"));
    EXPECT_EQ(run.dump["editor"]["EditorPage"].Int(), 1);
    EXPECT_EQ(run.dump["editor"]["EditorSelectedKind"].Int(), unlocked > 100 ? 100 : 0);
    EXPECT_TRUE(DrewAt(run.trace.back(), "SheetBlock[" + std::string(unlocked > 100 ? "100" : "0") + "]",
                       992, 416));
  }
}

TEST(Editor, SavedStageOpensAgainExactlyAndCancelledDialogsChangeNothing) {
  std::string folder = MakeGameFolder();
  Script script;
  script.Click(PaletteCell(9)).DragRow("left", 5, 3, 7).Click(PaletteCell(2));
  script.Move(CellCentre(24, 21)).Button("left", true).Wait(1).Button("left", false).Wait(1);
  script.Click(kStepsUp).Click(kStepsUp).Hold(kWidthUp, 10);
  script.SaveStage("mine.bdst").Click(Tool(Clear)).Click(kStepsDown).Hold(kWidthDown, 20);
  script.OpenStage("mine.bdst");
  script.OpenStage("cancel").SaveStage("cancel");
  GameRun run = RunEditor(folder, script);
  ASSERT_EQ(run.exitStatus, 0);

  StageRecordLayout expected = EmptyStage();
  for (int c = 3; c <= 7; ++c) expected.Grid[Cell(c, 5)] = 9;
  expected.Grid[Cell(24, 21)] = 2;
  expected.BarHalfWidth = 70;
  expected.BallSteps = 5;
  std::string saved = ReadWholeFile(folder + "/mine.bdst");
  ASSERT_EQ(saved.size(), static_cast<size_t>(kStageFileBytes));
  std::string wanted(kStageFileBytes, '\0');
  StageToBytes(expected, reinterpret_cast<uint8_t*>(wanted.data()));
  EXPECT_EQ(saved, wanted);
  EXPECT_EQ(saved.substr(kStageFileBytes - 4), "MRBU");

  const Json& stage = run.dump["StageRecord"];
  EXPECT_EQ(GridOf(stage), GridOf(expected));
  EXPECT_EQ(stage["BarHalfWidth"].Int(), 70);
  EXPECT_EQ(stage["BallSteps"].Int(), 5);
  EXPECT_EQ(stage["StageMark"].Int(), kUserStageMark);
  const Json& dialogs = run.dump["dialogs"];
  ASSERT_EQ(dialogs.size(), 4u);
  const char* kinds[4] = {"save", "open", "open", "save"};
  const char* answers[4] = {"mine.bdst", "mine.bdst", "", ""};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(dialogs[i]["kind"].text, kinds[i]);
    EXPECT_EQ(dialogs[i]["answer"].text, answers[i]);
  }
  EXPECT_EQ(run.dump["shell"]["Scene"].Int(), kSceneEditor);
}

TEST(Editor, BuiltInStageOpensOnlyWithAStageChordKeyHeld) {
  // A stage file as the game ships them: the built-in mark.
  StageRecordLayout builtIn = EmptyStage();
  for (int i = 0; i < kGridCells; i += 7) builtIn.Grid[i] = i % 20;
  builtIn.BarHalfWidth = 44;
  builtIn.StageMark = kBuiltInStageMark;

  for (const char* chordKey : {"", "RSHIFT", "RCONTROL"}) {
    SCOPED_TRACE(std::string("held: ") + chordKey);
    std::string folder = MakeGameFolder();
    WriteStage(folder + "/System001.bdst", builtIn);
    Script script;
    if (*chordKey) script.Key(chordKey, true);
    script.OpenStage("System001.bdst").Wait(40);
    GameRun run = RunEditor(folder, script);
    ASSERT_EQ(run.exitStatus, 0);
    const Json& stage = run.dump["StageRecord"];
    EXPECT_EQ(run.dump["shell"]["Scene"].Int(), kSceneEditor);
    if (*chordKey) {
      EXPECT_EQ(GridOf(stage), GridOf(builtIn));
      EXPECT_EQ(stage["BarHalfWidth"].Int(), 44);
      EXPECT_EQ(stage["StageMark"].Int(), kBuiltInStageMark);
      EXPECT_EQ(run.dump["messageBoxes"].size(), 0u);
    } else {
      // Refused with a message box; the stage being edited stays.
      EXPECT_EQ(GridOf(stage), GridOf(EmptyStage()));
      EXPECT_EQ(stage["BarHalfWidth"].Int(), 60);
      ASSERT_EQ(run.dump["messageBoxes"].size(), 1u);
      EXPECT_EQ(run.dump["messageBoxes"][0]["text"].text,
                "ゲームに付属のステージは開けません。\n[エンターを押してください]");
    }
  }
}

TEST(Editor, AStageThatCannotBeWrittenIsToldAndTheEditorGoesOn) {
  std::string folder = MakeGameFolder();
  Script script;
  script.Click(PaletteCell(9)).Click(CellCentre(4, 4));
  script.SaveStage("no-such-folder/mine.bdst").Click(CellCentre(5, 4)).Wait(2);
  GameRun run = RunEditor(folder, script);
  ASSERT_EQ(run.exitStatus, 0);
  ASSERT_EQ(run.dump["messageBoxes"].size(), 1u);
  EXPECT_EQ(run.dump["messageBoxes"][0]["caption"].text, "ステージファイルエラー");
  EXPECT_EQ(run.dump["messageBoxes"][0]["text"].text,
            "ステージファイルを書き込めませんでした。\n[エンターを押してください]");
  EXPECT_EQ(run.dump["shell"]["Scene"].Int(), kSceneEditor);
  StageRecordLayout expected = EmptyStage();
  expected.Grid[Cell(4, 4)] = 9;
  expected.Grid[Cell(5, 4)] = 9;  // the editor still takes clicks
  EXPECT_EQ(GridOf(run.dump["StageRecord"]), GridOf(expected));
}

TEST(Editor, GridValuesWithoutABlockKindShowTheUnknownMarker) {
  std::string folder = MakeGameFolder();
  StageRecordLayout stage = EmptyStage();
  const std::array<std::pair<int, int32_t>, 5> odd = {
      {{Cell(0, 0), 300}, {Cell(3, 4), 12345}, {Cell(10, 10), -7}, {Cell(24, 21), INT_MIN},
       {Cell(12, 0), INT_MAX}}};
  for (auto [cell, value] : odd) stage.Grid[cell] = value;
  stage.Grid[Cell(1, 0)] = 299;
  WriteStage(folder + "/odd.bdst", stage);

  Script script;
  script.OpenStage("odd.bdst").Click(CellCentre(3, 4)).Move(kNowhere).Wait(2);
  GameRun run = RunEditor(folder, script, 1, {"--shot", folder + "/shot.bmp"});
  ASSERT_EQ(run.exitStatus, 0);
  // Placing treats the unknown value as a filled cell.
  EXPECT_EQ(GridOf(run.dump["StageRecord"]), GridOf(stage));
  EXPECT_TRUE(DrewAt(run.trace.back(), "SheetBlock[299]", 64, 32));

  std::string bmp = ReadWholeFile(folder + "/shot.bmp");
  ASSERT_EQ(bmp.size(), 54u + 1024 * 768 * 3);
  auto pixel = [&](int x, int y) {
    size_t at = 54 + (static_cast<size_t>(767 - y) * 1024 + x) * 3;
    return std::array<int, 3>{static_cast<uint8_t>(bmp[at + 2]), static_cast<uint8_t>(bmp[at + 1]),
                              static_cast<uint8_t>(bmp[at])};
  };
  const std::array<int, 3> magenta = {255, 0, 255};
  for (auto [cell, value] : odd) {
    const int left = 32 + 32 * (cell / kGridRows), top = 32 + 32 * (cell % kGridRows);
    EXPECT_EQ(pixel(left + 5, top + 5), magenta) << "value " << value;
    EXPECT_NE(pixel(left + 16, top + 16), magenta) << "value " << value;  // the cross
  }
  EXPECT_NE(pixel(64 + 5, 32 + 5), magenta);  // kind 299 has its tile
}

TEST(Editor, XLeavesForTheMainMenuWithItsMusic) {
  Script script;
  script.Click(Tool(Erase)).Key("X", true).Wait(1).Key("X", false).Wait(30);
  const int xFrame = kEditorReady + 2;
  GameRun run = RunEditor(MakeGameFolder(), script);
  ASSERT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(Sounded(run.trace[xFrame], "SndSE002"));
  EXPECT_EQ(run.trace[xFrame]["FadeState"].Int(), kFadeOut);
  EXPECT_EQ(CountSounds(run, "SndSE002"), 1);
  EXPECT_EQ(run.trace[xFrame + 26]["Scene"].Int(), kSceneMainMenu);
  EXPECT_EQ(run.trace[xFrame + 26]["music"].text, "image/BGM/BGM01.mp3");
  EXPECT_EQ(run.dump["shell"]["NextBgm"].Int(), 0);
  EXPECT_EQ(run.dump["editor"]["EditorMode"].Int(), 2);  // kept for the next visit
}

TEST(Editor, TheCursorStaysShownAfterAScreenshot) {
  Script script;
  script.Dialog("cancel").Key("F5", true).Wait(1).Key("F5", false).Wait(1);
  GameRun editor = RunEditor(MakeGameFolder(), script);
  ASSERT_EQ(editor.dump["dialogs"].size(), 1u);
  EXPECT_TRUE(editor.dump["cursorShown"].boolean);
  // Where the scene hides the cursor (the main menu), it is hidden again after the dialog.
  GameRun menu = RunGame(MakeGameFolder(), script.frame() + 5, script.text(),
                         {"--nodraw", "--scene", std::to_string(kSceneMainMenu)});
  ASSERT_EQ(menu.dump["dialogs"].size(), 1u);
  EXPECT_FALSE(menu.dump["cursorShown"].boolean);
}

TEST(Editor, StageAndScreenshotDialogsEachOfferTheirOwnLastFile) {
  std::string folder = MakeGameFolder();
  Script script;
  auto screenshot = [&script](const std::string& answer) {
    script.Dialog(answer).Key("F5", true).Wait(1).Key("F5", false).Wait(1);
  };
  screenshot("shot1");
  script.SaveStage("cancel").OpenStage("mine.bdst");  // no stage chosen yet; then one opened
  screenshot("cancel");
  script.SaveStage("mine.bdst");
  screenshot("cancel");
  WriteStage(folder + "/mine.bdst", EmptyStage());
  GameRun run = RunEditor(folder, script);
  ASSERT_EQ(run.exitStatus, 0);

  const Json& dialogs = run.dump["dialogs"];
  const std::vector<std::pair<std::string, std::string>> offered = {
      {"save", ""}, {"save", ""}, {"open", ""},  {"save", "shot1.bmp"}, {"save", "mine.bdst"},
      {"save", "shot1.bmp"}};
  ASSERT_EQ(dialogs.size(), offered.size());
  for (size_t i = 0; i < offered.size(); ++i) {
    EXPECT_EQ(dialogs[i]["kind"].text, offered[i].first) << "dialog " << i;
    EXPECT_EQ(dialogs[i]["offered"].text, offered[i].second) << "dialog " << i;
  }
  // Confirming the offered stage name writes the stage there, and the screenshot stays a picture.
  EXPECT_EQ(ReadWholeFile(folder + "/shot1.bmp").substr(0, 2), "BM");
  EXPECT_EQ(ReadWholeFile(folder + "/mine.bdst").size(), static_cast<size_t>(kStageFileBytes));
}

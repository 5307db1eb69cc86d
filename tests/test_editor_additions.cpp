// What the stage editor adds to its specified tools, through the headless runner: the test play,
// the return from it and its replay, undo and redo, the fill and rectangle tools with mirror painting, the
// legend, the stage check with the question before saving, and painting without allocating.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "data/save_record.h"
#include "data/stage_marks.h"
#include "editor/editor_texts.h"
#include "language/cp932.h"
#include "support_editor.h"
#include "test_files.h"

namespace {

// The line written in the legend box in a frame, or "" when none is.
std::string LegendIn(const Json& frame) { return TextAt(frame, 150, 8); }

// The grid as a frame drew it: the block tiles drawn in the grid area, -1 elsewhere. The tiles
// are drawn before the frame's painting, so a frame shows the grid as the last one left it.
std::vector<int> GridDrawn(const Json& frame) {
  std::vector<int> grid(kGridCells, -1);
  for (const Json& d : frame["draws"].items) {
    if (!d.Has("asset") || d["asset"].text.rfind("SheetBlock[", 0) != 0) continue;
    const int x = d["x"].Int(), y = d["y"].Int();
    if (x < 32 || x >= 832 || y < 32 || y >= 736) continue;
    grid[Cell((x - 32) / 32, (y - 32) / 32)] = std::stoi(d["asset"].text.substr(11));
  }
  return grid;
}

// The cells outlined with mark tile `tile` in a frame.
std::vector<int> CellsMarked(const Json& frame, int tile) {
  std::vector<int> cells;
  const std::string asset = "SheetEditorMark[" + std::to_string(tile) + "]";
  for (const Json& d : frame["draws"].items)
    if (d.Has("asset") && d["asset"].text == asset)
      cells.push_back(Cell((d["x"].Int() - 32) / 32, (d["y"].Int() - 32) / 32));
  std::sort(cells.begin(), cells.end());
  return cells;
}

// A save that offers kinds 0..19 and holds the stocks a play would change.
void WriteStockedSave(const std::string& folder, int ballStock) {
  WriteWholeFile(folder + "/SaveData.dat", SaveFileBytes([ballStock](SaveRecordLayout& s) {
    s.BallStock = ballStock;
    s.Bombs = 3;
    s.SpareLives = 2;
    s.Experience = 50;
  }));
}

}  // namespace

TEST(EditorAdditions, TestPlayComesBackToTheEditorAsItWasHoweverThePlayEnds) {
  // One breakable block the bot can reach, beside walls; the stage is clearable.
  StageRecordLayout stage = EmptyStage();
  stage.Grid[Cell(12, 10)] = 10;
  for (int c = 0; c < 5; ++c) stage.Grid[Cell(c, 3)] = 4;
  stage.BarHalfWidth = 90;
  stage.BallSteps = 5;
  const Point rest = CellCentre(20, 15);  // where the pointer waits, on the grid

  enum Ending { Quit, GameOver, Cleared };
  struct Case {
    const char* name;
    Ending ending;
  };
  for (const Case& c : {Case{"quit from the pause", Quit}, Case{"game over", GameOver},
                        Case{"cleared", Cleared}}) {
    SCOPED_TRACE(c.name);
    const std::string folder = MakeGameFolder();
    WriteStockedSave(folder, c.ending == GameOver ? 0 : 7);
    WriteStage(folder + "/stage.bdst", stage);
    // The editor as the player leaves it: a stage opened and saved, page 1, erase, fill, mirror,
    // one undone step waiting for redo.
    Script script;
    script.OpenStage("stage.bdst").SaveStage("mine.bdst").Click(kNextPage).Click(Tool(Erase));
    script.Click(Added(Fill)).Click(Added(Mirror)).Click(kStepsUp).ControlPress("Z");
    script.Move(rest).Wait(2);
    const int testPlay = script.frame();
    script.Press("P");
    const int running = testPlay + 53;  // switch after 26 passes, the play's fade-in 26 more
    if (c.ending == Quit) {
      script.Wait(running + 5 - script.frame()).Press("Z");  // a ball leaves the stock
      script.Dialog("shot.bmp").Press("F5");                 // the screenshot's path
      script.Press("SPACE").Press("RETURN");
    }
    const int end = running + (c.ending == Cleared ? 2400 : 500);
    // The bot holds the left button and steers with the mouse while it plays: let go and put the
    // pointer back every few passes, so that the editor finds them as they were.
    std::string text = script.text();
    for (int f = running; c.ending == Cleared && f < end; f += 8)
      text += std::to_string(f) + " button left up\n" + std::to_string(f) + " mouse " +
              std::to_string(rest.x) + " " + std::to_string(rest.y) + "\n";
    std::vector<std::string> args = {"--nodraw", "--scene", "2"};
    if (c.ending == Cleared) args.insert(args.end(), {"--bot", "--god"});

    const GameRun before = RunGameDumpOnly(folder, testPlay, text, args);
    const GameRun after = RunGameDumpOnly(folder, end, text, args);
    ASSERT_EQ(before.exitStatus, 0);
    ASSERT_EQ(after.exitStatus, 0);
    const Json &b = before.dump, &a = after.dump;

    // The play ran and ended the way this case ends it.
    if (c.ending == Quit) {
      EXPECT_EQ(a["play"]["Paused"].Int(), 1);
      EXPECT_FALSE(ReadWholeFile(folder + "/shot.bmp").empty());  // the path changed in play
    }
    if (c.ending == GameOver) {
      EXPECT_EQ(a["play"]["EndState"].Int(), 4);
    }
    if (c.ending == Cleared) {
      EXPECT_EQ(a["play"]["EndState"].Int(), 2);
      EXPECT_EQ(a["SaveRecord"]["BrokenByKind"][10].Int(), 1);
    }
    // Back in the editor, with its music, and as it was.
    EXPECT_EQ(a["shell"]["Scene"].Int(), kSceneEditor);
    EXPECT_EQ(a["shell"]["FadeState"].Int(), 0);
    EXPECT_EQ(a["music"].text, "image/BGM/BGM03.mp3");
    EXPECT_TRUE(a["editor"] == b["editor"]);
    EXPECT_TRUE(a["StageRecord"] == b["StageRecord"]);
    EXPECT_EQ(a["editor"]["RedoSteps"].Int(), 1);
    for (const char* field : {"StageIndex", "FilePlayFlag", "FilePlayFromEditor", "DialogPath"})
      EXPECT_TRUE(a["shell"][field] == b["shell"][field]) << field;
    EXPECT_EQ(a["shell"]["DialogPath"].text, "mine.bdst");
    // As a stage-file play: the stocks put back, no experience; and nothing for the menus.
    for (const char* field :
         {"BallStock", "Bombs", "SpareLives", "Experience", "Level", "TopScore"})
      EXPECT_EQ(a["SaveRecord"][field].Int(), b["SaveRecord"][field].Int()) << field;
    EXPECT_EQ(a["SaveRecord"]["BestScore"][1000].Int(), b["SaveRecord"]["BestScore"][1000].Int());
    EXPECT_TRUE(a["SaveRecord"]["StageOpen"] == b["SaveRecord"]["StageOpen"]);
    EXPECT_EQ(a["play"]["LastPlayResult"].Int(), b["play"]["LastPlayResult"].Int());
    // The test play's replay plays back: it goes back to the editor as the play did.
    const int replayed =
        RunProgram({MIRUBANE_RUN, "--dir", folder, "--nodraw", "--replay",
                    folder + "/replays/recent-01.mrp"},
                   folder + "/replay.txt", folder + "/replay-err.txt");
    EXPECT_EQ(replayed, 0) << ReadWholeFile(folder + "/replay.txt")
                           << ReadWholeFile(folder + "/replay-err.txt");
  }
}

TEST(EditorAdditions, UndoAndRedoRestoreAStrokeAFillAFileOpenAndASettingExactly) {
  const std::string folder = MakeGameFolder();
  StageRecordLayout opened = EmptyStage();
  for (int cell = 0; cell < kGridCells; cell += 7) opened.Grid[cell] = cell % 20;
  opened.BarHalfWidth = 99;
  opened.BallSteps = 9;
  WriteStage(folder + "/opened.bdst", opened);

  Script script;
  script.Click(PaletteCell(7)).DragRow("left", 5, 0, 24);                 // a stroke across
  script.Click(Added(Fill)).Click(CellCentre(3, 10)).Click(Added(Pen));   // fill below it
  script.OpenStage("opened.bdst").Hold(kWidthUp, 4);                     // a file, a setting
  std::vector<int> checkpoints = {script.frame()};
  for (int i = 0; i < 5; ++i) {  // four steps back, and a fifth that finds none
    script.ControlPress("Z").Wait(1);
    checkpoints.push_back(script.frame());
  }
  for (int i = 0; i < 4; ++i) {
    script.Click(Added(Redo)).Wait(1);
    checkpoints.push_back(script.frame());
  }
  const GameRun run = RunEditor(folder, script);
  ASSERT_EQ(run.exitStatus, 0);

  std::vector<int> empty(kGridCells, -1), stroke = empty;
  for (int c = 0; c < kGridColumns; ++c) stroke[Cell(c, 5)] = 7;
  std::vector<int> filled = stroke;
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 6; r < kGridRows; ++r) filled[Cell(c, r)] = 7;
  struct State {
    std::vector<int> grid;
    int halfWidth, steps;
  };
  const State s0{empty, 60, 3}, s1{stroke, 60, 3}, s2{filled, 60, 3},
      s3{GridOf(opened), 99, 9}, s4{GridOf(opened), 103, 9};
  const State expected[] = {s4, s3, s2, s1, s0, s0, s1, s2, s3, s4};
  for (size_t i = 0; i < checkpoints.size(); ++i) {
    SCOPED_TRACE("checkpoint " + std::to_string(i));
    const Json& frame = run.trace[checkpoints[i]];
    EXPECT_EQ(GridDrawn(frame), expected[i].grid);
    EXPECT_EQ(NumberAt(frame, 3, 745), expected[i].halfWidth);
    EXPECT_EQ(NumberAt(frame, 4, 390), expected[i].steps);
  }
  EXPECT_EQ(run.dump["editor"]["UndoSteps"].Int(), 4);
  EXPECT_EQ(run.dump["editor"]["RedoSteps"].Int(), 0);
}

TEST(EditorAdditions, HistoryKeepsTheLast128Steps) {
  Script script;
  for (int i = 0; i < 130; ++i) script.Click(CellCentre(i % kGridColumns, i / kGridColumns));
  for (int i = 0; i < 130; ++i) script.ControlPress("Z");
  const GameRun run = RunGameDumpOnly(MakeGameFolder(), script.frame() + 2, script.text(),
                                      {"--nodraw", "--scene", "2"});
  ASSERT_EQ(run.exitStatus, 0);
  std::vector<int> firstTwo(kGridCells, -1);
  firstTwo[Cell(0, 0)] = firstTwo[Cell(1, 0)] = 0;
  EXPECT_EQ(GridOf(run.dump["StageRecord"]), firstTwo);
  EXPECT_EQ(run.dump["editor"]["UndoSteps"].Int(), 0);
  EXPECT_EQ(run.dump["editor"]["RedoSteps"].Int(), 128);
}

// The painting of this test, also run under the allocation count.
Script FillRectangleAndMirrorScript() {
  Script script;
  script.OpenStage("walls.bdst").Click(PaletteCell(12));
  script.Click(Added(Fill)).Click(CellCentre(1, 1));  // the room left of the wall
  script.Move(CellCentre(5, 3)).Button("right", true).Wait(1).Button("right", false).Wait(1);
  script.Click(Added(Mirror)).Click(Added(Rectangle));
  script.Move(CellCentre(8, 2)).Button("left", true).Wait(1).Move(CellCentre(10, 4)).Wait(3);
  script.Button("left", false).Wait(1);
  script.Click(Added(Pen)).DragRow("left", 20, 0, 2);
  script.Click(Tool(Overwrite)).Click(Added(Rectangle));
  script.Move(CellCentre(16, 4)).Button("right", true).Wait(1).Move(CellCentre(16, 2)).Wait(2);
  script.Button("right", false).Wait(1);
  return script;
}

StageRecordLayout WallsStage() {
  StageRecordLayout stage = EmptyStage();
  for (int r = 0; r < kGridRows; ++r) stage.Grid[Cell(5, r)] = 3;  // a wall down column 5
  stage.Grid[Cell(20, 20)] = 30;
  return stage;
}

TEST(EditorAdditions, FillRectangleAndMirrorChangeTheCellsTheyCover) {
  const std::string folder = MakeGameFolder();
  WriteStage(folder + "/walls.bdst", WallsStage());
  const Script script = FillRectangleAndMirrorScript();
  const GameRun run = RunEditor(folder, script);
  ASSERT_EQ(run.exitStatus, 0);

  std::vector<int> expected(kGridCells, -1);
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < kGridRows; ++r) expected[Cell(c, r)] = 12;  // filled; the wall erased
  for (int c : {8, 9, 10, 14, 15, 16})
    for (int r = 2; r <= 4; ++r) expected[Cell(c, r)] = 12;  // the rectangle and its mirror
  for (int c : {0, 1, 2, 22, 23, 24}) expected[Cell(c, 20)] = 12;  // placing: filled cells stay
  expected[Cell(20, 20)] = 30;
  for (int r = 2; r <= 4; ++r)  // the right button in overwrite erases
    expected[Cell(16, r)] = expected[Cell(8, r)] = -1;
  EXPECT_EQ(GridOf(run.dump["StageRecord"]), expected);
  EXPECT_EQ(run.dump["editor"]["EditorDrawTool"].Int(), 2);
  EXPECT_EQ(run.dump["editor"]["EditorMirror"].Int(), 1);
}

TEST(EditorAdditions, PaintingAllocatesNothing) {
  const std::string folder = MakeGameFolder();
  WriteStage(folder + "/walls.bdst", WallsStage());
  const Script script = FillRectangleAndMirrorScript();
  WriteWholeFile(folder + "/input.txt", script.text());
  ASSERT_EQ(RunProgram({MIRUBANE_RUN, "--dir", folder, "--scene", "2", "--nodraw", "--frames",
                        std::to_string(script.frame() + 2), "--input", folder + "/input.txt",
                        "--count-allocations"},
                       folder + "/out.txt", folder + "/err.txt"),
            0);
  Json report;
  std::istringstream lines(ReadWholeFile(folder + "/out.txt"));
  for (std::string line; std::getline(lines, line);)
    if (ParseJson(line).Has("allocations")) report = ParseJson(line)["allocations"];
  ASSERT_EQ(report.type, Json::Object);
  EXPECT_GE(report["editorPaintingPasses"].Int(), 20);
  EXPECT_EQ(report["editorPaintingPassesAllocating"].Int(), 0);
  for (const Json& pass : report["editorPaintingAllocating"].items)
    ADD_FAILURE() << "pass " << pass[0].Int() << " allocated " << pass[1].Int() << " times";
}

TEST(EditorAdditions, TheLegendNamesWhatThePointerIsOver) {
  ASSERT_EQ(LoadEditorTexts(), "");
  auto line = [](const char* cp932) { return Cp932ToUtf8(cp932); };
  const EditorTextTable& t = EditorTexts;

  const std::string folder = MakeGameFolder();
  WriteSave(folder, 20);
  StageRecordLayout stage = EmptyStage();
  stage.Grid[Cell(4, 4)] = 91;
  stage.Grid[Cell(6, 4)] = 12345;
  WriteStage(folder + "/legend.bdst", stage);
  Script script;
  script.OpenStage("legend.bdst");
  struct Hover {
    Point at;
    std::string legend;
  };
  const Hover hovers[] = {
      {PaletteCell(13), line(t.KindLine[13])},    // offered
      {PaletteCell(45), line(t.LockedLine[45])},  // locked: a quest's reward
      {CellCentre(4, 4), line(t.KindLine[91])},   // on the grid
      {CellCentre(6, 4), line(t.UnknownLine)},    // a value no kind has
      {Added(TestPlay), line(t.ButtonLine[ButtonTestPlay])},
      {CellCentre(10, 10), line(t.HintLine)},     // an empty cell: the keys
  };
  std::vector<int> frames;
  for (const Hover& h : hovers) {
    script.Move(h.at).Wait(1);
    frames.push_back(script.frame() - 1);
  }
  const GameRun run = RunEditor(folder, script);
  ASSERT_EQ(run.exitStatus, 0);
  for (size_t i = 0; i < frames.size(); ++i)
    EXPECT_EQ(LegendIn(run.trace[frames[i]]), hovers[i].legend) << "hover " << i;
  // The lines are the game's own texts, in its language.
  EXPECT_EQ(hovers[0].legend, "No.13 単発弾ブロック：当てると壊れ、バーを狙って弾を1発撃つ");
  EXPECT_EQ(hovers[1].legend, "No.45 未解放。クエスト21の報酬で使えるようになる");
  EXPECT_EQ(hovers[4].legend.rfind("テストプレイ（P）", 0), 0u);
}

TEST(EditorAdditions, TheStageCheckOutlinesWhatKeepsAStageFromBeingClearedAndSavingAsksFirst) {
  const std::string folder = MakeGameFolder();
  StageRecordLayout stage = EmptyStage();
  // A room whose only door is an up arrow: balls get in and never come back (rows 1..3).
  const char* room[] = {"#####", "#.o.#", "##^##"};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 5; ++c) {
      const char k = room[r][c];
      stage.Grid[Cell(c, r + 1)] = k == '#' ? 7 : k == 'o' ? 10 : k == '^' ? 91 : -1;
    }
  }
  // A block sealed in by walls, and a kind without behaviour that never clears.
  for (Point wall : {Point{20, 0}, Point{19, 1}, Point{21, 1}, Point{20, 2}})
    stage.Grid[Cell(wall.x, wall.y)] = 7;
  stage.Grid[Cell(20, 1)] = 11;
  stage.Grid[Cell(12, 15)] = 200;
  WriteStage(folder + "/faulty.bdst", stage);

  Script script;
  script.OpenStage("faulty.bdst").Move(kNowhere).Press("C").Wait(1);
  const int checked = script.frame() - 1;
  script.Move(CellCentre(20, 1)).Wait(1);
  const int onFinding = script.frame() - 1;
  script.Answer(false).Click(Tool(Save));  // no: no dialog opens
  script.Answer(true).SaveStage("kept.bdst");
  // Erasing the two cells that cannot go makes it clearable (the trap stays): no question then.
  script.Click(Tool(Erase)).Click(CellCentre(20, 1)).Click(CellCentre(12, 15));
  script.Move(kNowhere).Wait(1);
  const int changed = script.frame() - 1;
  script.SaveStage("clearable.bdst");
  const GameRun run = RunEditor(folder, script);
  ASSERT_EQ(run.exitStatus, 0);

  const std::vector<int> trapped = {Cell(1, 2), Cell(2, 2), Cell(2, 3), Cell(3, 2)};
  EXPECT_EQ(CellsMarked(run.trace[checked], FindingTrap), trapped);
  EXPECT_EQ(CellsMarked(run.trace[checked], FindingUnreachable), std::vector<int>{Cell(20, 1)});
  EXPECT_EQ(CellsMarked(run.trace[checked], FindingNeverClears), std::vector<int>{Cell(12, 15)});
  ASSERT_EQ(LoadEditorTexts(), "");
  EXPECT_EQ(LegendIn(run.trace[checked]),
            "クリアできません：消えないマス1個、玉が届かないブロック1個");
  EXPECT_EQ(LegendIn(run.trace[onFinding]),
            Cp932ToUtf8(EditorTexts.FindingLine[FindingUnreachable]));
  // A change of the stage takes the outlines away.
  EXPECT_TRUE(CellsMarked(run.trace[changed], FindingTrap).empty());

  const Json& questions = run.dump["questions"];
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0]["answer"].text, "no");
  EXPECT_EQ(questions[1]["answer"].text, "yes");
  EXPECT_EQ(questions[0]["caption"].text, "保存の確認");
  EXPECT_EQ(ReadWholeFile(folder + "/kept.bdst").size(), static_cast<size_t>(kStageFileBytes));
  EXPECT_EQ(ReadWholeFile(folder + "/clearable.bdst").size(), static_cast<size_t>(kStageFileBytes));
  // The refused save opened no dialog: the open and the two saves did.
  ASSERT_EQ(run.dump["dialogs"].size(), 3u);
  EXPECT_EQ(run.dump["dialogs"][1]["answer"].text, "kept.bdst");
}

// The line told last, the check's summary or the save's, shows while the pointer still rests on
// the button that asked for it, and goes once the stage changes; a long file name is cut to the
// box.
TEST(EditorAdditions, TheCheckAndASaveAreToldWhileThePointerRestsOnTheirButton) {
  const std::string longName(120, 'W');
  struct Case {
    const char* lang;
    std::string file;
    const char* saved;  // the line after the save, "" for a name cut to fit
    const char* check;
  };
  const Case cases[] = {
      {"ja", "mine.bdst", "保存しました：mine.bdst", "チェック：問題は見つかりませんでした"},
      {"en", "mine.bdst", "Saved: mine.bdst", "Check: no problems found"},
      {"en", longName + ".bdst", "", "Check: no problems found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string folder = MakeGameFolder();
    WriteSave(folder, 20);
    Script script;
    script.Click(Tool(Place)).Click(PaletteCell(10)).Click(CellCentre(3, 3));
    script.Dialog(c.file).Click(Tool(Save)).Wait(1);
    const int saved = script.frame() - 1;
    script.Move(Added(Undo)).Wait(1);
    const int savedOnButton = script.frame() - 1;
    script.Click(Added(Check)).Wait(1);
    const int checkedOnButton = script.frame() - 1;
    script.Click(CellCentre(5, 5)).Move(Added(Undo)).Wait(1);
    const int changed = script.frame() - 1;
    const GameRun run = RunEditor(folder, script, 5, {"--nodraw", "--lang", c.lang});
    ASSERT_EQ(run.exitStatus, 0);
    const std::string line = LegendIn(run.trace[saved]);
    if (*c.saved) {
      EXPECT_EQ(line, c.saved);
    } else {
      EXPECT_EQ(line.rfind("Saved: WWW", 0), 0u) << line;
      EXPECT_EQ(line.substr(line.size() - 3), "...") << line;
      EXPECT_LT(line.size(), static_cast<size_t>(kEditorLineBytes));
    }
    EXPECT_EQ(LegendIn(run.trace[savedOnButton]), line);
    EXPECT_EQ(LegendIn(run.trace[checkedOnButton]), c.check);
    ASSERT_EQ(run.dump["dialogs"].size(), 1u);
    EXPECT_EQ(ReadWholeFile(folder + "/" + c.file).size(), static_cast<size_t>(kStageFileBytes));
    // Placing a block changed the stage: the button's tooltip is back.
    EXPECT_EQ(LegendIn(run.trace[changed]).rfind(*c.lang == 'j' ? "元に戻す" : "Undo", 0), 0u)
        << LegendIn(run.trace[changed]);
  }
}

// The text form of stages and the stage tool built on it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "data/stage_marks.h"
#include "data/stage_record.h"
#include "data/stage_text.h"
#include "test_files.h"

namespace {

// Joins kGridColumns copies of `cell` with single spaces and ends the row with a newline, so each
// row has the full cell count the parser expects.
std::string Row(const std::string& cell) {
  std::string row;
  for (int c = 0; c < kGridColumns; ++c) row += (c ? " " : "") + cell;
  return row + "\n";
}

// Defaults to ".", which the parser reads as an empty cell (-1), so Rows(22) is an empty grid.
std::string Rows(int count, const std::string& cell = ".") {
  std::string rows;
  for (int r = 0; r < count; ++r) rows += Row(cell);
  return rows;
}

// Every kind, empty cells, and values the game never writes itself.
StageRecordLayout OddStage() {
  StageRecordLayout s{};
  // i % 301 - 1 runs through -1..299 and repeats: i = 0 gives -1 and i = 300 gives 299, so every
  // kind and the empty cell appear.
  for (int i = 0; i < kGridCells; ++i) s.Grid[i] = i % 301 - 1;
  // Cells 3 to 6 hold raw values outside 0..299, which the text form can only carry with the "!"
  // prefix.
  s.Grid[3] = 300;
  s.Grid[4] = -2;
  s.Grid[5] = INT32_MIN;
  s.Grid[6] = INT32_MAX;
  // Both settings lie outside the ranges the parser accepts from plain text (bar 10..400, steps
  // 1..30), and mark 0 is neither named mark.
  s.BarHalfWidth = 5;
  s.BallSteps = 31;
  s.StageMark = 0;
  return s;
}

TEST(StageText, PrintsAndParsesBackExactly) {
  StageRecordLayout normal = OddStage();
  // The normal stage clears the raw cells and uses the range ends 400 and 1 with the built-in
  // mark.
  for (int i = 3; i <= 6; ++i) normal.Grid[i] = -1;
  normal.BarHalfWidth = 400;
  normal.BallSteps = 1;
  normal.StageMark = kBuiltInStageMark;
  for (const StageRecordLayout& stage : {normal, OddStage()}) {
    std::string text = StageToText(stage);
    StageRecordLayout parsed{};
    std::string error;
    ASSERT_TRUE(StageFromText(text, parsed, error)) << error;
    // A byte comparison of the whole record means every field, the mark included, survives the
    // round trip.
    EXPECT_EQ(std::memcmp(&parsed, &stage, sizeof stage), 0);
    // Printing the parsed record must give the same text, so each stage has one printed form.
    EXPECT_EQ(StageToText(parsed), text);
  }
}

TEST(StageText, ReadsRowsTopToBottomAndColumnsLeftToRight) {
  // Settings after the grid, comments, tabs and CRLF line ends are all fine.
  std::string text = "# a stage\r\n" + Rows(2) + "  5\t. . . . . . . . . . . . . . . . . . . . . . . 299  # row 3\r\n" +
                     Rows(19) + "steps 30\nbar 10\n";
  StageRecordLayout stage{};
  std::string error;
  ASSERT_TRUE(StageFromText(text, stage, error)) << error;
  // The grid index is column * 22 + row: the 5 in column 1 of row 3 lands at 0 * 22 + 2, and the
  // 299 in column 25 at 24 * 22 + 2.
  EXPECT_EQ(stage.Grid[0 * 22 + 2], 5);
  EXPECT_EQ(stage.Grid[24 * 22 + 2], 299);
  EXPECT_EQ(stage.Grid[1 * 22 + 2], -1);
  EXPECT_EQ(stage.Grid[0 * 22 + 3], -1);
  EXPECT_EQ(stage.BarHalfWidth, 10);
  EXPECT_EQ(stage.BallSteps, 30);
  EXPECT_EQ(stage.StageMark, kUserStageMark);  // no mark line
}

TEST(StageText, RejectsMalformedTextNamingTheLine) {
  const std::string head = "bar 60\nsteps 3\n";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"steps 3\n" + Rows(22), "no \"bar\" line"},
      {"bar 60\n" + Rows(22), "no \"steps\" line"},
      {head + Rows(21), "the grid has 21 rows, 22 expected"},
      {head + Rows(23), "line 25: more than 22 rows"},
      {head + ". . .\n", "line 3: a row has 25 cells, this one 3"},
      {head + Rows(1, "abc"), "line 3: cell 1: \"abc\" is not a number"},
      {head + Rows(1, "300"), "line 3: cell 1: kind 300 outside 0..299 (write !300 to store it anyway)"},
      {head + Rows(1, "-1"), "line 3: cell 1: kind -1 outside 0..299"},
      {head + Rows(1, "!99999999999"), "line 3: cell 1: \"!99999999999\" is not a raw 32-bit value"},
      {head + Rows(1, "+5"), "line 3: cell 1: \"+5\" is not a number"},
      {"bar 9\nsteps 3\n" + Rows(22), "line 1: bar half-width 9 outside 10..400"},
      {"bar 60\nsteps 31\n" + Rows(22), "line 2: ball steps 31 outside 1..30"},
      {head + "bar 70\n" + Rows(22), "line 3: \"bar\" given twice"},
      {"bar\nsteps 3\n" + Rows(22), "line 1: \"bar\" takes one value"},
      {head + "mark someone\n" + Rows(22), "line 3: mark \"someone\" is not user, builtin or a raw value"},
  };
  for (const Case& c : cases) {
    StageRecordLayout stage{};
    std::string error;
    EXPECT_FALSE(StageFromText(c.text, stage, error)) << c.error;
    // Only the start of the message is compared, so the parser may add more after it.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
  }
}

TEST(StageTool, CompilesWithTheChosenMarkAndPrintsBack) {
  TempDir dir;
  auto run = [&](std::vector<std::string> args) {
    // The tool's own path goes first, as argv[0].
    args.insert(args.begin(), MIRUBANE_STAGE_TOOL);
    return RunProgram(args, dir.path() / "out.txt", dir.path() / "err.txt");
  };
  auto output = [&](const char* name) {
    std::vector<uint8_t> bytes = ReadBytes(dir.path() / name);
    return std::string(bytes.begin(), bytes.end());
  };
  StageRecordLayout stage = OddStage();
  stage.StageMark = kUserStageMark;
  std::string text = StageToText(stage);
  std::ofstream(dir.path() / "stage.txt") << text;

  // --builtin replaces the text's user mark, so the expected bytes are built with the built-in
  // mark.
  ASSERT_EQ(run({"compile", "--builtin", (dir.path() / "stage.txt").string(),
                 (dir.path() / "stage.bdst").string()}),
            0)
      << output("err.txt");
  std::vector<uint8_t> file = ReadBytes(dir.path() / "stage.bdst");
  stage.StageMark = kBuiltInStageMark;
  std::vector<uint8_t> expected(kStageFileBytes);
  StageToBytes(stage, expected.data());
  EXPECT_EQ(file, expected);

  ASSERT_EQ(run({"print", (dir.path() / "stage.bdst").string()}), 0);
  EXPECT_EQ(output("out.txt"), StageToText(stage));

  std::ofstream(dir.path() / "bad.txt") << "bar 60\nsteps 0\n";
  // Invalid text exits with 1 and writes no output file; missing arguments exit with 2.
  EXPECT_EQ(run({"compile", (dir.path() / "bad.txt").string(), (dir.path() / "bad.bdst").string()}), 1);
  EXPECT_NE(output("err.txt").find("line 2: ball steps 0 outside 1..30"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "bad.bdst"));

  WriteBytes(dir.path() / "short.bdst", std::vector<uint8_t>(100));
  EXPECT_EQ(run({"print", (dir.path() / "short.bdst").string()}), 1);
  EXPECT_EQ(run({"compile"}), 2);
}
}  // namespace

// The stages we ship: the reachability and trap checks on small hand-made grids, the faults the
// built-in stage check reports, and every built-in and quest stage file of the built game folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/stage_check.h"
#include "data/stage_marks.h"
#include "data/stage_names.h"
#include "data/stage_record.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// A stage drawn from rows of characters placed at the top left of an empty grid:
// . empty, # unbreakable (7), o breakable (10), * item (83, bomb), G ball source (79),
// > ^ < v the arrows (90..93), X a kind without behaviour (200), ! a value no kind has (5000).
StageRecordLayout Drawn(std::initializer_list<const char*> rows) {
  // Every field starts at zero and every cell at -1, the empty kind, so cells the rows do not
  // reach stay empty. A bar half-width of 60, ball steps of 3 and the built-in mark all lie inside
  // what BuiltInStageFaults accepts. That way a fault test reports only the one field it spoils.
  StageRecordLayout stage{};
  for (int32_t& cell : stage.Grid) cell = -1;
  stage.BarHalfWidth = 60;
  stage.BallSteps = 3;
  stage.StageMark = kBuiltInStageMark;
  int row = 0;
  for (const char* text : rows) {
    for (int column = 0; text[column] != '\0'; ++column) {
      int32_t kind = -1;
      switch (text[column]) {
        case '#': kind = 7; break;
        case 'o': kind = 10; break;
        case '*': kind = 83; break;
        case 'G': kind = 79; break;
        case '>': kind = 90; break;
        case '^': kind = 91; break;
        case '<': kind = 92; break;
        case 'v': kind = 93; break;
        case 'X': kind = 200; break;
        case '!': kind = 5000; break;
        // Any other character, '.' included, leaves the cell at -1.
        default: break;
      }
      // The grid is stored column by column. The cell at column c, row r is Grid[c * kGridRows +
      // r]. For example, the 'o' in {"...", ".o.", "..."} is column 1, row 1, so its index is
      // kGridRows + 1.
      stage.Grid[column * kGridRows + row] = kind;
    }
    ++row;
  }
  return stage;
}

int CountTrapCells(const StageRecordLayout& stage) {
  // FindTrapCells sets one flag per grid cell. The count is the number of flags set, each bool
  // adding 0 or 1.
  bool trapped[kGridCells];
  FindTrapCells(stage, trapped);
  int count = 0;
  for (bool t : trapped) count += t;
  return count;
}

std::vector<std::string> Faults(const StageRecordLayout& stage) {
  // The stage is first turned into the file's byte layout, so the built-in check reads the same
  // bytes a shipped file would hold.
  uint8_t bytes[kStageFileBytes];
  StageToBytes(stage, bytes);
  return BuiltInStageFaults(bytes, sizeof bytes);
}

std::string Joined(const std::vector<std::string>& lines) {
  // Each fault is followed by a newline, so a stage without faults joins to the empty string. A
  // test can also search every fault at once with find.
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(StageCheck, ReachesBlocksThroughEverythingButWallsAndBallSources) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> rows;
    bool clearable;
  };
  // Balls reach a block only through side neighbours. 'corner gap only' has its open cell diagonal
  // to the block and stays unclearable. In the last case the open cell below the column of three
  // breakable blocks opens the whole chain.
  const Case cases[] = {
      {"open block", {"...", ".o.", "..."}, true},
      {"sealed by unbreakable blocks", {".#.", "#o#", ".#."}, false},
      {"behind a breakable block", {".#.", "#o#", ".o."}, true},
      {"behind an item", {".#.", "#o#", ".*."}, true},
      {"behind a ball source", {".#.", "#o#", ".G."}, false},
      {"behind an up arrow", {".#.", "#o#", ".^."}, true},
      {"behind a down arrow", {".#.", "#o#", ".v."}, true},
      {"corner gap only", {"o#", "#."}, false},
      {"in the top-left corner behind a chain", {"o#", "o#", "o#", ".#"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StageClearable(Drawn(c.rows)), c.clearable);
  }
}

TEST(StageCheck, ASteelFloorSealsEverythingAboveIt) {
  StageRecordLayout stage = Drawn({"o"});
  // Kind 3 across the bottom row of every column is expected to seal like '#'. That leaves the one
  // block at the top left unreachable.
  for (int column = 0; column < kGridColumns; ++column)
    stage.Grid[column * kGridRows + kGridRows - 1] = 3;
  EXPECT_FALSE(StageClearable(stage));
  stage.Grid[12 * kGridRows + kGridRows - 1] = 11;  // one breakable block in the floor opens it
  EXPECT_TRUE(StageClearable(stage));
  stage.Grid[12 * kGridRows + kGridRows - 1] = 79;  // a ball source does not
  EXPECT_FALSE(StageClearable(stage));
}

TEST(StageCheck, FindsRoomsThatBallsEnterButNeverLeave) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> rows;
    int trapCells;
  };
  // Only a room whose one way out is an arrow counts. A second opening, a breakable or ball-source
  // door, or an arrow in the side wall all bring the count to 0.
  const Case cases[] = {
      {"open field", {"o.o"}, 0},
      // the three cells of the room and the arrow cell itself
      {"up-arrow door only", {".....", "#####", "#.o.#", "##^##"}, 4},
      {"right-arrow door only", {"......", ".#####", ".>.o.#", ".#####"}, 4},
      {"up-arrow door and a gap on top", {".....", "##.##", "#.o.#", "##^##"}, 0},
      {"breakable door", {".....", "#####", "#.o.#", "##o##"}, 0},
      {"ball-source door", {".....", "#####", "#.o.#", "##G##"}, 0},
      {"up arrow as a side door", {"......", "#####.", "#.o.^.", "#####."}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountTrapCells(Drawn(c.rows)), c.trapCells);
  }
}

TEST(StageCheck, FindsForTheEditorWhatKeepsAStageFromBeingCleared) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> rows;
    int neverClears, unreachable, traps, toClear;
    bool unclearable;
  };
  // BlocksToClear counts the X cell and the 5000 cell along with the breakable ones, as the cases
  // with toClear 2 and 1 show. Trap cells are counted, but they never make StageUnclearable true.
  const Case cases[] = {
      {"nothing to break", {"#*^"}, 0, 0, 0, 0, false},
      {"sound", {"o.o", ".*."}, 0, 0, 0, 2, false},
      {"a kind without behaviour", {"oX"}, 1, 0, 0, 2, true},
      {"a value no kind has, walled in", {"!#", "##"}, 1, 0, 0, 1, true},
      {"sealed block", {".#.", "#o#", ".#."}, 0, 1, 0, 1, true},
      {"a trap only warns", {".....", "#####", "#.o.#", "##^##"}, 0, 0, 4, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StageRecordLayout stage = Drawn(c.rows);
    StageFindings f;
    FindStageFaults(stage, f);
    EXPECT_EQ(f.NeverClears, c.neverClears);
    EXPECT_EQ(f.Unreachable, c.unreachable);
    EXPECT_EQ(f.Traps, c.traps);
    EXPECT_EQ(f.BlocksToClear, c.toClear);
    EXPECT_EQ(StageUnclearable(f), c.unclearable);
    // f.Cell holds one finding per grid cell, used here as an index into four counters. The cells
    // marked with each finding must number exactly the matching total.
    int marked[4] = {};
    for (uint8_t finding : f.Cell) ++marked[finding];
    EXPECT_EQ(marked[FindingNeverClears], c.neverClears);
    EXPECT_EQ(marked[FindingUnreachable], c.unreachable);
    EXPECT_EQ(marked[FindingTrap], c.traps);
  }
}

TEST(StageCheck, BuiltInFaultsNameWhatIsWrong) {
  // An item and an up arrow sit beside the blocks, so kinds other than breakable ones pass the
  // check too.
  const StageRecordLayout good = Drawn({"o*o", ".^."});
  EXPECT_EQ(Joined(Faults(good)), "");

  struct Case {
    const char* name;
    void (*spoil)(StageRecordLayout&);
    const char* fault;
  };
  // Each case spoils a copy of the good stage, and the expected text may appear anywhere among the
  // faults. Values sit one step past a range: 9 is below 10 and 31 is above 30. Grid[5 * kGridRows
  // + 3] is column 5, row 3, as the message names it.
  const Case cases[] = {
      {"user mark", [](StageRecordLayout& s) { s.StageMark = kUserStageMark; },
       "not marked as a built-in stage"},
      {"bar too narrow", [](StageRecordLayout& s) { s.BarHalfWidth = 9; },
       "bar half-width 9 outside 10..400"},
      {"balls too fast", [](StageRecordLayout& s) { s.BallSteps = 31; },
       "ball steps 31 outside 1..30"},
      {"kind without behaviour", [](StageRecordLayout& s) { s.Grid[5 * kGridRows + 3] = 124; },
       "kind 124 at column 5, row 3 has no behaviour"},
      {"value below empty", [](StageRecordLayout& s) { s.Grid[0] = -2; },
       "kind -2 at column 0, row 0 has no behaviour"},
      {"sealed item", [](StageRecordLayout& s) { s = Drawn({".#.", "#*#", ".#."}); },
       "kind 83 at column 1, row 1 cannot be reached by a ball"},
      {"trap", [](StageRecordLayout& s) { s = Drawn({".###", ".>.#", ".###"}); },
       "a ball at column 2, row 1 can never come back down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageRecordLayout stage = good;
    c.spoil(stage);
    const std::string faults = Joined(Faults(stage));
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
  }

  // The buffer is one byte longer than a stage so the longest size can be read. Each wrong size
  // must give exactly one fault, naming the size against 2212, so no field is checked for a file
  // of the wrong length.
  uint8_t bytes[kStageFileBytes + 1] = {};
  for (size_t size : {size_t{0}, size_t{kStageFileBytes - 1}, size_t{kStageFileBytes + 1}}) {
    const std::vector<std::string> faults = BuiltInStageFaults(bytes, size);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], std::to_string(size) + " bytes, a stage file has 2212");
  }
}

// Every built-in stage (StageIndex 0..49) and every quest stage the quests use (500..507).
TEST(ShippedStages, AreSoundAndClearable) {
  const fs::path game = MIRUBANE_GAME_FOLDER;
  std::vector<int> indices;
  for (int i = 0; i < 50; ++i) indices.push_back(i);
  for (int i = 500; i < 508; ++i) indices.push_back(i);
  // ASSERT on a missing file ends the whole test at that index. Any fault of a present file shows
  // up in the failure text through Joined.
  for (int index : indices) {
    const fs::path file = game / StageFileName(index);
    SCOPED_TRACE(file.string());
    ASSERT_TRUE(fs::exists(file));
    const std::vector<uint8_t> bytes = ReadBytes(file);
    EXPECT_EQ(Joined(BuiltInStageFaults(bytes.data(), bytes.size())), "");
  }
}

}  // namespace

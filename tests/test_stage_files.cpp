// Stage files: the editor's and the main menu's dialogs with their marks, the built-in stages by
// StageIndex, and the current directory after a dialog. In-process, with scripted dialog answers
// and held keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "support_host.h"
#include "data/little_endian.h"
#include "core/stage_files.h"
#include "data/stage_marks.h"
#include "data/stage_names.h"
#include "data/stage_record.h"
#include "platform/kit.h"
#include "core/shell_state.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// These are the arguments StageFileDialog takes: kSave opens the save dialog, kOpen the open
// dialog, as the dialog kinds recorded in EditorSaveOpensBackExactly show. kOtherMark is a mark
// the tests expect to be refused as not a stage file unless right shift is held in the editor.
constexpr int kSave = 0, kOpen = 1;
constexpr int32_t kOtherMark = 0;
// These texts are compared in ExpectRefusal after the prompt line the message box appends.
constexpr char kCannotRead[] = "ステージファイルを読み込めませんでした。";
constexpr char kNotAStage[] = "このファイルはステージファイルではありません。";
constexpr char kBuiltIn[] = "ゲームに付属のステージは開けません。";

// A stage using every kind, empty cells, and kinds the block sheet does not have.
StageRecordLayout PatternStage(int32_t mark) {
  StageRecordLayout s{};
  // i % 301 - 1 runs from -1 to 299 and repeats, so every kind from empty to 299 appears. 12345
  // and -7 at cells 7 and 8 (column 0) lie outside that. The bar and step values are later found
  // again at their byte offsets.
  for (int i = 0; i < kGridCells; ++i) s.Grid[i] = i % 301 - 1;
  s.Grid[7] = 12345;
  s.Grid[8] = -7;
  s.BarHalfWidth = 123;
  s.BallSteps = 7;
  s.StageMark = mark;
  return s;
}

void WriteStage(const fs::path& file, const StageRecordLayout& stage, size_t size = kStageFileBytes) {
  // The full 2212 bytes are written first, then cut or padded with 0xAB to size. This lets a test
  // write a short file or one with bytes past the end.
  std::vector<uint8_t> bytes(kStageFileBytes);
  StageToBytes(stage, bytes.data());
  bytes.resize(size, 0xAB);
  WriteBytes(file, bytes);
}

bool SameStage(const StageRecordLayout& a, const StageRecordLayout& b) {
  // Compared byte for byte, so every cell, the bar, the steps and the mark must all match.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

ScriptEvent Answer(const std::string& path) {
  ScriptEvent e;
  e.kind = ScriptEvent::Dialog;
  e.path = path;
  return e;
}
// An empty answer is how the scripted dialog is cancelled.
ScriptEvent Cancel() { return Answer(""); }
ScriptEvent Hold(int key) {
  ScriptEvent e;
  e.kind = ScriptEvent::Key;
  e.a = key;
  // b = 1 marks key a as down. Start applies it at frame 0, so the key counts as held during every
  // dialog call that follows.
  e.b = 1;
  return e;
}

class StageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Relative paths in answers and in WriteStage land in the temporary folder. StartDirectory
    // names the same folder, so DialogsPutTheStartDirectoryBack can expect a return to it. Shell
    // and StageRecord are shared state, reset so no test sees another's.
    oldDir_ = fs::current_path();
    fs::current_path(dir_.path());
    Shell = ShellState{};
    std::snprintf(Shell.StartDirectory, kStartDirectorySize, "%s", dir_.path().c_str());
    StageRecord = {};
  }
  void TearDown() override {
    // Tests that restart the kit call PlatformShutdown before each Start, the first time with
    // nothing started yet.
    PlatformShutdown();
    fs::current_path(oldDir_);
    Shell = ShellState{};
    StageRecord = {};
  }
  // Starts the headless kit with the frame-0 events applied: queued dialog answers, held keys.
  void Start(std::vector<ScriptEvent> script) {
    HostConfigure(HeadlessHost(std::move(script)));
    ASSERT_EQ(PlatformInit(), 0);
    GfxClear();
  }
  // The state in which the main menu opens a stage file, or the editor.
  static void EnterMainMenuOpen() {
    Shell.Scene = SceneMainMenu;
    // The flag is what separates the main menu's open from the editor's. With it set, only
    // user-marked files are accepted, whatever keys are held.
    Shell.FilePlayFlag = 1;
  }
  static void EnterEditor() {
    Shell.Scene = SceneEditor;
    Shell.FilePlayFlag = 0;
  }
  // A refused file is told in one message box and leaves the scene and the fade alone.
  static void ExpectRefusal(const char* text) {
    // Message boxes pile up for as long as the kit runs (two failed saves leave two), so this
    // check holds only after a single dialog since Start.
    const auto& boxes = HostMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ステージファイルエラー");
    EXPECT_EQ(boxes[0].text, std::string(text) + "\n[エンターを押してください]");
    EXPECT_EQ(boxes[0].icon, MessageIconError);
    EXPECT_NE(Shell.Scene, SceneError);
    EXPECT_EQ(Shell.FadeState, 0);
  }

  TempDir dir_;
  fs::path oldDir_;
};

TEST_F(StageFiles, EditorSaveOpensBackExactly) {
  fs::create_directory("mine");
  Start({Answer("mine/first"), Answer("mine/first.bdst")});
  EnterEditor();
  const StageRecordLayout stage = PatternStage(kOtherMark);
  StageRecord = stage;

  EXPECT_TRUE(StageFileDialog(kSave));
  std::vector<uint8_t> file = ReadBytes("mine/first.bdst");  // the dialog added the extension
  ASSERT_EQ(file.size(), 2212u);
  // The file holds 4-byte little-endian words in the grid's own column order: the cell at index 3
  // * 22 + 5 = 71 is at byte 284. The 2200 bytes of cells are followed by the bar at 2200, the
  // steps at 2204 and the mark at 2208.
  EXPECT_EQ(ReadLe32(&file[(3 * 22 + 5) * 4]), stage.Grid[3 * 22 + 5]);
  EXPECT_EQ(ReadLe32(&file[7 * 4]), 12345);
  EXPECT_EQ(ReadLe32(&file[2200]), 123);
  EXPECT_EQ(ReadLe32(&file[2204]), 7);
  // The save wrote the user mark though the record held kOtherMark. So the stage read back differs
  // from the saved one only in its mark.
  EXPECT_EQ(ReadLe32(&file[2208]), kUserStageMark);

  StageRecord = {};
  EXPECT_TRUE(StageFileDialog(kOpen));
  StageRecordLayout expected = stage;
  expected.StageMark = kUserStageMark;
  EXPECT_TRUE(SameStage(StageRecord, expected));
  EXPECT_EQ(Shell.Scene, SceneEditor);
  EXPECT_EQ(Shell.FadeState, 0);

  const auto& dialogs = HostDialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].kind, "save");
  // Saving offers only the stage filter; opening adds a filter for all files.
  EXPECT_EQ(dialogs[0].filters, std::vector<std::string>{"ミルバーネステージファイル {*.bdst}|*.bdst"});
  EXPECT_EQ(dialogs[1].kind, "open");
  EXPECT_EQ(dialogs[1].filters, (std::vector<std::string>{"ミルバーネステージファイル {*.bdst}|*.bdst",
                                                          "すべてのファイル {*.*}|*.*"}));
  EXPECT_EQ(dialogs[0].defaultExtension, "bdst");
  EXPECT_EQ(dialogs[1].defaultExtension, "bdst");
}

TEST_F(StageFiles, OpenAcceptsTheMarksItsCallerAllows) {
  struct Case {
    const char* name;
    int32_t mark;
    bool mainMenu;
    std::vector<int> held;
    const char* refusal;  // null: accepted
  };
  // The main menu refuses the built-in mark even with the right-hand chord held. The editor
  // accepts it with right control or right shift alone, and accepts an unknown mark with right
  // shift. The left-hand keys count for neither.
  const Case cases[] = {
      {"user mark from the main menu", kUserStageMark, true, {}, nullptr},
      {"user mark in the editor", kUserStageMark, false, {}, nullptr},
      {"built-in mark from the main menu", kBuiltInStageMark, true, {}, kBuiltIn},
      {"built-in mark from the main menu, chord held", kBuiltInStageMark, true,
       {KeyRControl, KeyRShift}, kBuiltIn},
      {"built-in mark in the editor", kBuiltInStageMark, false, {}, kBuiltIn},
      {"built-in mark in the editor, right control held", kBuiltInStageMark, false, {KeyRControl},
       nullptr},
      {"built-in mark in the editor, right shift held", kBuiltInStageMark, false, {KeyRShift}, nullptr},
      {"built-in mark in the editor, debug chord held", kBuiltInStageMark, false,
       {KeyLControl, KeyLShift}, kBuiltIn},
      {"unknown mark from the main menu", kOtherMark, true, {}, kNotAStage},
      {"unknown mark in the editor", kOtherMark, false, {}, kNotAStage},
      {"unknown mark in the editor, right shift held", kOtherMark, false, {KeyRShift}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shell is reset for each case, and its start folder set again, so one case's scene or fade
    // cannot carry into the next.
    Shell = ShellState{};
    std::snprintf(Shell.StartDirectory, kStartDirectorySize, "%s", dir_.path().c_str());
    const StageRecordLayout stage = PatternStage(c.mark);
    WriteStage("stage.bdst", stage);
    std::vector<ScriptEvent> script = {Answer("stage.bdst")};
    for (int key : c.held) script.push_back(Hold(key));
    // Restarting the kit clears the previous case's message boxes and held keys before this case's
    // script is applied.
    PlatformShutdown();
    Start(script);
    c.mainMenu ? EnterMainMenuOpen() : EnterEditor();
    const StageRecordLayout earlier = PatternStage(kUserStageMark);
    // This is the record already in memory, which a refused file must leave as it is.
    StageRecord = earlier;

    EXPECT_EQ(StageFileDialog(kOpen), c.refusal == nullptr);

    EXPECT_EQ(Shell.Scene, c.mainMenu ? SceneMainMenu : SceneEditor);
    if (c.refusal) {
      ExpectRefusal(c.refusal);
      EXPECT_TRUE(SameStage(StageRecord, earlier));  // the stage in memory stays
    } else {
      EXPECT_TRUE(HostMessageBoxes().empty());
      EXPECT_TRUE(SameStage(StageRecord, stage));
    }
  }
}

TEST_F(StageFiles, OpenRejectsFilesItCannotReadWhole) {
  enum Placed { Nothing, File, Folder };
  struct Case {
    const char* name;
    Placed placed;
    size_t size;
    const char* refusal;  // null: accepted
  };
  // A missing path or a folder cannot be read. Any readable file shorter than 2212 bytes is not a
  // stage, with or without its mark word; 2208 bytes ends just before the mark. A longer file is
  // accepted, and its first 2212 bytes are the stage.
  const Case cases[] = {{"missing", Nothing, 0, kCannotRead},
                        {"a folder", Folder, 0, kCannotRead},
                        {"empty", File, 0, kNotAStage},
                        {"without its mark", File, 2208, kNotAStage},
                        {"one byte short", File, 2211, kNotAStage},
                        {"longer than a stage", File, 2300, nullptr}};
  const StageRecordLayout earlier = PatternStage(kUserStageMark);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This clears whatever the previous case left at the path, file or folder.
    fs::remove_all("stage.bdst");
    StageRecordLayout onDisk = PatternStage(kUserStageMark);
    // A bar of 99 makes the file differ from the record in memory, so an accepted read shows.
    onDisk.BarHalfWidth = 99;
    if (c.placed == File) WriteStage("stage.bdst", onDisk, c.size);
    if (c.placed == Folder) fs::create_directory("stage.bdst");
    PlatformShutdown();
    Start({Answer("stage.bdst")});
    EnterMainMenuOpen();
    StageRecord = earlier;  // an earlier file's user mark is still in memory

    EXPECT_EQ(StageFileDialog(kOpen), c.refusal == nullptr);

    EXPECT_EQ(Shell.Scene, SceneMainMenu);
    if (c.refusal) {
      ExpectRefusal(c.refusal);
      EXPECT_TRUE(SameStage(StageRecord, earlier));
    } else {
      EXPECT_TRUE(SameStage(StageRecord, onDisk));
    }
  }
}

TEST_F(StageFiles, CancelKeepsTheStageButASaveSetsItsMark) {
  // The three cancels answer the three dialogs in turn. Both right-hand keys are held from the
  // start.
  Start({Cancel(), Cancel(), Cancel(), Hold(KeyRControl), Hold(KeyRShift)});
  const StageRecordLayout stage = PatternStage(kOtherMark);
  StageRecord = stage;
  EnterMainMenuOpen();
  EXPECT_FALSE(StageFileDialog(kOpen));
  EXPECT_TRUE(SameStage(StageRecord, stage));
  EXPECT_EQ(Shell.Scene, SceneMainMenu);
  EXPECT_EQ(Shell.FadeState, 0);

  EnterEditor();
  EXPECT_FALSE(StageFileDialog(kOpen));
  EXPECT_TRUE(SameStage(StageRecord, stage));
  EXPECT_EQ(Shell.Scene, SceneEditor);

  // The record's mark follows the chord even though the save is cancelled: kBuiltInStageMark here,
  // while no file is written.
  EXPECT_FALSE(StageFileDialog(kSave));  // with both chord keys held
  StageRecordLayout marked = stage;
  marked.StageMark = kBuiltInStageMark;
  EXPECT_TRUE(SameStage(StageRecord, marked));
  EXPECT_TRUE(fs::is_empty(dir_.path()));
  EXPECT_EQ(HostDialogs().size(), 3u);
  EXPECT_TRUE(HostMessageBoxes().empty());  // cancelling is not an error
}

TEST_F(StageFiles, ASaveThatCannotBeWrittenSaysSoAndChangesNothingElse) {
  fs::create_directory("taken.bdst");
  // The first answer fails because its folder does not exist, the second because the path is a
  // folder.
  Start({Answer("no-such-folder/mine.bdst"), Answer("taken.bdst")});
  EnterEditor();
  // The record is user-marked, so the mark a save sets without the chord matches it. SameStage can
  // then show that nothing at all changed.
  const StageRecordLayout stage = PatternStage(kUserStageMark);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    StageRecord = stage;
    EXPECT_FALSE(StageFileDialog(kSave));
    EXPECT_TRUE(SameStage(StageRecord, stage));
    EXPECT_EQ(Shell.Scene, SceneEditor);
    EXPECT_EQ(Shell.FadeState, 0);
  }
  ASSERT_EQ(HostMessageBoxes().size(), 2u);
  for (const HostMessageBox& box : HostMessageBoxes()) {
    EXPECT_EQ(box.caption, "ステージファイルエラー");
    EXPECT_EQ(box.text, "ステージファイルを書き込めませんでした。\n[エンターを押してください]");
  }
  EXPECT_FALSE(fs::exists("no-such-folder"));
  EXPECT_TRUE(fs::is_empty("taken.bdst"));
}

TEST_F(StageFiles, SaveMarkFollowsTheChord) {
  struct Case {
    std::vector<int> held;
    int32_t mark;
  };
  // Only both right-hand keys together give the built-in mark; either one alone saves the user
  // mark.
  const Case cases[] = {{{}, kUserStageMark},
                        {{KeyRShift}, kUserStageMark},
                        {{KeyRControl}, kUserStageMark},
                        {{KeyRControl, KeyRShift}, kBuiltInStageMark}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held.size());
    std::vector<ScriptEvent> script = {Answer("saved.bdst")};
    for (int key : c.held) script.push_back(Hold(key));
    PlatformShutdown();
    Start(script);
    EnterEditor();
    StageRecord = PatternStage(kOtherMark);
    // The result is not checked. The file written and its mark word at byte 2208 are what this
    // test compares.
    StageFileDialog(kSave);
    std::vector<uint8_t> file = ReadBytes("saved.bdst");
    ASSERT_EQ(file.size(), 2212u);
    EXPECT_EQ(ReadLe32(&file[2208]), c.mark);
  }
}

TEST_F(StageFiles, DialogsPutTheStartDirectoryBack) {
  fs::create_directory("elsewhere");
  Start({Answer("kept"), Answer("kept.bdst")});
  EnterEditor();
  StageRecord = PatternStage(kOtherMark);

  // A dialog that browsed into another folder leaves that folder current.
  fs::current_path("elsewhere");
  StageFileDialog(kSave);
  EXPECT_EQ(fs::current_path(), dir_.path());
  EXPECT_TRUE(fs::exists(dir_.path() / "kept.bdst"));  // the path is taken from the start folder

  fs::current_path("elsewhere");
  StageRecord = {};
  // The answer "kept.bdst" is read from the start folder, not from "elsewhere". A bar of 123 shows
  // that the file saved above was read.
  StageFileDialog(kOpen);
  EXPECT_EQ(fs::current_path(), dir_.path());
  EXPECT_EQ(Shell.Scene, SceneEditor);
  EXPECT_EQ(StageRecord.BarHalfWidth, 123);
}

TEST_F(StageFiles, BuiltInStagesLoadByStageIndex) {
  fs::create_directory("System");
  // These are both ends of both built-in ranges. A bar of 200 + index tells the files apart, and
  // StageFileName gives each file's path.
  const int indices[] = {0, 49, 500, 549};
  for (int index : indices) {
    StageRecordLayout stage = PatternStage(kBuiltInStageMark);
    stage.BarHalfWidth = 200 + index;  // tells the files apart
    WriteStage(StageFileName(index), stage);
  }
  for (int index : indices) {
    SCOPED_TRACE(index);
    // LoadBuiltInStage takes its stage from Shell.StageIndex. On success it keeps ScenePlay and
    // loads the built-in mark.
    Shell.StageIndex = index;
    Shell.Scene = ScenePlay;
    StageRecord = {};
    LoadBuiltInStage();
    EXPECT_EQ(Shell.Scene, ScenePlay);
    EXPECT_EQ(StageRecord.BarHalfWidth, 200 + index);
    EXPECT_EQ(StageRecord.StageMark, kBuiltInStageMark);
  }
}

TEST_F(StageFiles, BuiltInStageFailuresShowTheErrorScreen) {
  fs::create_directory("System");
  struct Case {
    const char* name;
    int index;
    int32_t mark;
    size_t size;  // 0 = no file
  };
  // Each failure switches to SceneError: a user mark, a missing or short file, index 50 (which has
  // no file name), and index 1000.
  const Case cases[] = {{"user mark", 1, kUserStageMark, 2212},
                        {"missing file", 2, kBuiltInStageMark, 0},
                        {"short file", 3, kBuiltInStageMark, 2211},
                        {"index without a file name", 50, kBuiltInStageMark, 0},
                        {"stage-file index", 1000, kBuiltInStageMark, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A size of 0 writes nothing, so the file is missing or, for indices without a name, never
    // made.
    if (c.size > 0) WriteStage(StageFileName(c.index), PatternStage(c.mark), c.size);
    Shell.StageIndex = c.index;
    Shell.Scene = ScenePlay;
    StageRecord = PatternStage(kBuiltInStageMark);  // an earlier stage's mark is no help
    LoadBuiltInStage();
    EXPECT_EQ(Shell.Scene, SceneError);
  }
}

TEST(StageNames, FollowStageIndexAndShapeSlot) {
  struct Case {
    int index;
    const char* stage;
    const char* shape;
  };
  // StageFileName gives System001..050 for 0..49 and Program001..050 for 500..549; the number is
  // index + 1 (or index - 499), so 49 gives System050. ShapeFileName gives SystemData001..029 only
  // for 600..628. Every other index gives null for both.
  const Case cases[] = {{-1, nullptr, nullptr},
                        {0, "System/System001.bdst", nullptr},
                        {49, "System/System050.bdst", nullptr},
                        {50, nullptr, nullptr},
                        {499, nullptr, nullptr},
                        {500, "System/Program001.bdst", nullptr},
                        {549, "System/Program050.bdst", nullptr},
                        {550, nullptr, nullptr},
                        {599, nullptr, nullptr},
                        {600, nullptr, "System/SystemData001.bdst"},
                        {628, nullptr, "System/SystemData029.bdst"},
                        {629, nullptr, nullptr},
                        {1000, nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const char* stage = StageFileName(c.index);
    const char* shape = ShapeFileName(c.index);
    // A null name is compared as the text "null", so no null pointer reaches std::string.
    EXPECT_EQ(stage ? std::string(stage) : "null", c.stage ? c.stage : "null");
    EXPECT_EQ(shape ? std::string(shape) : "null", c.shape ? c.shape : "null");
  }
}

}  // namespace

// The save file: the load checks as the game meets them at start-up (through mirubane-run), the
// round trip of a save, and a save that cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>

#include "support_host.h"
#include "data/file_replace.h"
#include "data/little_endian.h"
#include "core/save_file.h"
#include "data/save_record.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// Byte offsets of the fields in "SaveData.dat".
constexpr size_t kBlockUnlocked = 0, kLives = 1200, kBallStock = 1204, kLevel = 1208,
                 kExperience = 1212, kBestScore = 1216, kTopScore = 5220, kSaveVersion = 5224,
                 kInitialised = 5228, kStageOpen = 5232, kBombs = 9232, kQuestsOpen = 9236,
                 kActiveQuest = 9240, kQuestClears = 9244, kBrokenByKind = 13244,
                 kSpareLives = 14444, kQuestStageCleared = 14448, kWindowSize = 14452,
                 kFullScreen = 14456, kBombArtVariant = 14460, kCheckOffset = 14572,
                 kBallStockCheck = 14576, kExperienceCheck = 14580, kLevelCheck = 14584,
                 kQuestsOpenCheck = 14588, kSaveBytes = 14592;

struct Box {
  std::string caption, text;
};
const Box kInvalidBox = {"セーブデータエラー",
                         "セーブデーターが不正か、セーブデータが存在しません。\nデータを初期化します。\n[エンターを押してください]"};
const Box kVersionBox = {"セーブデータバージョン",
                         "セーブデータのバージョンが合いません。セーブデータを削除して起動してください。\nゲームを終了します。\n[エンターを押してください]"};

// A save file's bytes, built field by field at the file's own offsets.
struct SaveImage {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kSaveBytes);
  void Set(size_t offset, int32_t value) { WriteLe32(bytes.data() + offset, value); }
  int32_t Get(size_t offset) const { return ReadLe32(bytes.data() + offset); }
  // Writes the check words as a save with random offset r does.
  void Sign(int32_t r) {
    Set(kCheckOffset, -r);
    Set(kBallStockCheck, Get(kBallStock) - r);
    Set(kExperienceCheck, Get(kExperience) - r);
    Set(kLevelCheck, Get(kLevel) - r);
    Set(kQuestsOpenCheck, Get(kQuestsOpen) - r);
  }
};

// A player some way into the game, with a quest under way, saved by the game with window scale
// 0.625, full screen and the second bomb picture. No field that the defaults reset holds its
// default, so a reset that misses one shows.
SaveImage ProgressedSave() {
  SaveImage s;
  for (int k = 0; k < 25; ++k) s.Set(kBlockUnlocked + 4 * k, 1);
  for (int i = 0; i < 3; ++i) s.Set(kStageOpen + 4 * i, 1);
  s.Set(kLives, 3);
  s.Set(kBallStock, 77);
  s.Set(kLevel, 4);
  s.Set(kExperience, 1234);
  s.Set(kBestScore + 4 * 2, 500);
  s.Set(kTopScore, 500);
  s.Set(kInitialised, 1);
  s.Set(kBombs, 9);
  s.Set(kQuestsOpen, 5);
  s.Set(kActiveQuest, 5);
  s.Set(kQuestClears + 4 * 1, 1);
  s.Set(kBrokenByKind + 4 * 17, 12);
  s.Set(kSpareLives, 2);
  s.Set(kQuestStageCleared, 1);
  s.Set(kWindowSize, 2);
  s.Set(kFullScreen, 1);
  s.Set(kBombArtVariant, 1);
  s.Sign(123456);
  return s;
}

// What lies under the save's name at start-up.
enum Placed { SaveFile, NothingThere, DanglingLink, Folder };

struct LoadCase {
  const char* name;
  std::function<void(SaveImage&)> edit;  // applied to the progressed save
  size_t fileSize;                       // bytes of the image written (more: 0xA5 after it)
  Placed placed;
  std::vector<Box> boxes;
  bool progressKept;  // else the record holds the defaults
  bool displayKept;   // else the display settings are 0
  bool endsAtOnce;    // the program ends before its first frame
};

void ExpectBoxes(const Json& dump, const std::vector<Box>& expected) {
  const Json& boxes = dump["messageBoxes"];
  ASSERT_EQ(boxes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(boxes[i]["caption"].text, expected[i].caption) << "box " << i;
    EXPECT_EQ(boxes[i]["text"].text, expected[i].text) << "box " << i;
    EXPECT_EQ(boxes[i]["icon"].text, "error") << "box " << i;
  }
}

TEST(SaveFileLoad, StartUpChecksTheFile) {
  auto setTo = [](size_t offset, int32_t value) {
    return [=](SaveImage& s) { s.Set(offset, value); };
  };
  const LoadCase cases[] = {
      // A first start is not an error; something there that cannot be read is.
      {"no file yet", nullptr, 0, NothingThere, {}, false, false, false},
      {"dangling link", nullptr, 0, DanglingLink, {kInvalidBox}, false, false, false},
      {"folder in its place", nullptr, 0, Folder, {kInvalidBox}, false, false, false},
      {"intact save", nullptr, kSaveBytes, SaveFile, {}, true, true, false},
      {"BallStock changed", setTo(kBallStock, 78), kSaveBytes, SaveFile, {kInvalidBox}, false, true, false},
      {"Experience changed", setTo(kExperience, 99999), kSaveBytes, SaveFile, {kInvalidBox}, false, true, false},
      {"Level changed", setTo(kLevel, 98), kSaveBytes, SaveFile, {kInvalidBox}, false, true, false},
      {"QuestsOpen changed", setTo(kQuestsOpen, 30), kSaveBytes, SaveFile, {kInvalidBox}, false, true, false},
      {"unprotected fields changed",
       [](SaveImage& s) {
         s.Set(kBombs, 18);
         s.Set(kLives, 9);
         s.Set(kBestScore + 4 * 2, 999999);
       },
       kSaveBytes, SaveFile, {}, true, true, false},
      {"other version", setTo(kSaveVersion, 1), kSaveBytes, SaveFile, {kVersionBox}, true, true, true},
      {"other version and changed BallStock",
       [](SaveImage& s) {
         s.Set(kSaveVersion, 2);
         s.Set(kBallStock, 1000);
       },
       kSaveBytes, SaveFile, {kVersionBox, kInvalidBox}, false, true, true},
      {"Initialised 0 with good check words", setTo(kInitialised, 0), kSaveBytes, SaveFile, {}, false, true, false},
      {"cut before the check words", nullptr, 14500, SaveFile, {kInvalidBox}, false, true, false},
      {"longer than a record", nullptr, kSaveBytes + 1000, SaveFile, {}, true, true, false},
      {"empty file", nullptr, 0, SaveFile, {kInvalidBox}, false, false, false},
  };
  constexpr int kFrames = 3;
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    SaveImage image = ProgressedSave();
    if (c.edit) c.edit(image);
    const fs::path file = dir.path() / "SaveData.dat";
    if (c.placed == SaveFile) {
      std::vector<uint8_t> bytes = image.bytes;
      bytes.resize(c.fileSize, 0xA5);
      WriteBytes(file, bytes);
    } else if (c.placed == DanglingLink) {
      fs::create_symlink(dir.path() / "elsewhere" / "SaveData.dat", file);
    } else if (c.placed == Folder) {
      fs::create_directory(file);
    }
    HeadlessRun run = RunHeadless(dir.path(), kFrames, "");
    ASSERT_EQ(run.exitCode, 0);
    const Json& save = run.dump["SaveRecord"];
    ASSERT_EQ(save.type, Json::Object);
    ExpectBoxes(run.dump, c.boxes);

    EXPECT_EQ(run.dump["shell"]["FrameCounter"].Int(), c.endsAtOnce ? 0 : kFrames);
    EXPECT_EQ(save["SaveVersion"].Int(), c.endsAtOnce ? -9999 : 0);
    EXPECT_EQ(save["Initialised"].Int(), 1);
    struct Field {
      const char* name;
      size_t offset;
      int32_t fallback;
    };
    const Field progress[] = {{"Lives", kLives, 5},
                              {"BallStock", kBallStock, 20},
                              {"Level", kLevel, 1},
                              {"Experience", kExperience, 0},
                              {"TopScore", kTopScore, 0},
                              {"Bombs", kBombs, 4},
                              {"QuestsOpen", kQuestsOpen, 2},
                              {"ActiveQuest", kActiveQuest, 0},
                              {"SpareLives", kSpareLives, 0},
                              {"QuestStageCleared", kQuestStageCleared, 0}};
    for (const Field& f : progress)
      EXPECT_EQ(save[f.name].Int(), c.progressKept ? image.Get(f.offset) : f.fallback) << f.name;
    EXPECT_EQ(save["BestScore"][2].Int(), c.progressKept ? image.Get(kBestScore + 8) : 0);
    EXPECT_EQ(save["QuestClears"][1].Int(), c.progressKept ? image.Get(kQuestClears + 4) : 0);
    EXPECT_EQ(save["BrokenByKind"][17].Int(), c.progressKept ? image.Get(kBrokenByKind + 68) : 0);
    EXPECT_EQ(save["StageOpen"][0].Int(), 1);
    EXPECT_EQ(save["StageOpen"][1].Int(), c.progressKept ? 1 : 0);
    EXPECT_EQ(save["BlockUnlocked"][19].Int(), 1);
    EXPECT_EQ(save["BlockUnlocked"][20].Int(), c.progressKept ? 1 : 0);
    const Field display[] = {{"WindowSize", kWindowSize, 0},
                             {"FullScreen", kFullScreen, 0},
                             {"BombArtVariant", kBombArtVariant, 0}};
    for (const Field& f : display)
      EXPECT_EQ(save[f.name].Int(), c.displayKept ? image.Get(f.offset) : 0) << f.name;
  }
}

// A record in which every word differs from the others (and from every default).
void FillRecordWithDistinctWords() {
  std::vector<uint8_t> bytes(kSaveBytes);
  for (size_t i = 0; i < kSaveBytes / 4; ++i)
    WriteLe32(bytes.data() + 4 * i, static_cast<int32_t>(i * 2654435761u + 7));
  SaveRecordFromBytes(bytes.data(), bytes.size());
  SaveRecord.SaveVersion = 0;
  SaveRecord.Initialised = 1;
}

// The byte offsets of the words in which two records differ.
std::vector<size_t> DifferingOffsets(const SaveRecordLayout& a, const SaveRecordLayout& b) {
  const auto* wa = reinterpret_cast<const int32_t*>(&a);
  const auto* wb = reinterpret_cast<const int32_t*>(&b);
  std::vector<size_t> offsets;
  for (int i = 0; i < kSaveRecordWords; ++i)
    if (wa[i] != wb[i]) offsets.push_back(4 * static_cast<size_t>(i));
  return offsets;
}

TEST(SaveDefaults, EveryFieldTheyOwnIsResetAndTheRestKept) {
  FillRecordWithDistinctWords();
  SaveRecord.SaveVersion = 7;
  SaveRecord.Initialised = 0;
  const SaveRecordLayout before = SaveRecord;
  ApplySaveDefaults();

  // The defaults, field by field; the display settings, reserved words and check words keep
  // whatever they held.
  SaveRecordLayout expected = before;
  for (int k = 0; k < 300; ++k) {
    expected.BlockUnlocked[k] = k < 20 ? 1 : 0;
    expected.BrokenByKind[k] = 0;
  }
  expected.Lives = 5;
  expected.BallStock = 20;
  expected.Level = 1;
  expected.Experience = 0;
  for (int32_t& best : expected.BestScore) best = 0;
  expected.TopScore = 0;
  expected.SaveVersion = 0;
  expected.Initialised = 1;
  for (int i = 0; i < 1000; ++i) {
    expected.StageOpen[i] = i == 0 ? 1 : 0;
    expected.QuestClears[i] = 0;
  }
  expected.Bombs = 4;
  expected.QuestsOpen = 2;
  expected.ActiveQuest = 0;
  expected.SpareLives = 0;
  expected.QuestStageCleared = 0;
  // The fixture held something else in every word the defaults own: all but the 3 display
  // settings, 27 reserved words and 5 check words.
  ASSERT_EQ(DifferingOffsets(before, expected).size(), static_cast<size_t>(kSaveRecordWords - 35));
  EXPECT_EQ(DifferingOffsets(SaveRecord, expected), std::vector<size_t>{}) << "byte offsets";

  // Once initialised, the record is left alone.
  FillRecordWithDistinctWords();
  const SaveRecordLayout initialised = SaveRecord;
  ApplySaveDefaults();
  EXPECT_EQ(DifferingOffsets(SaveRecord, initialised), std::vector<size_t>{});
  SaveRecord = {};
}

// In-process saves in a temporary folder, with the host headless (message boxes logged).
class SaveFileWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    oldDir_ = fs::current_path();
    fs::current_path(dir_.path());
    HostConfigure(HeadlessHost());
    SaveRecord = {};
  }
  void TearDown() override {
    fs::current_path(oldDir_);
    SaveRecord = {};
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const HostMessageBox& m : HostMessageBoxes()) captions.push_back(m.caption);
    return captions;
  }

  TempDir dir_;
  fs::path oldDir_;
};

TEST_F(SaveFileWrite, SavedRecordLoadsBackFieldForField) {
  FillRecordWithDistinctWords();
  WriteSaveFile();
  ASSERT_EQ(Captions(), std::vector<std::string>{"セーブ"});
  EXPECT_EQ(HostMessageBoxes()[0].text, "セーブデータを正常に書き込みました。\n[エンターを押してください]");
  EXPECT_EQ(HostMessageBoxes()[0].icon, MessageIconInformation);

  // The file holds the fields at their offsets, and check words that hide a random offset r.
  std::vector<uint8_t> file = ReadBytes("SaveData.dat");
  ASSERT_EQ(file.size(), kSaveBytes);
  EXPECT_EQ(ReadLe32(&file[kBallStock]), SaveRecord.BallStock);
  EXPECT_EQ(ReadLe32(&file[kWindowSize]), SaveRecord.WindowSize);
  EXPECT_EQ(ReadLe32(&file[kQuestsOpen]), SaveRecord.QuestsOpen);
  int64_t r = -static_cast<int64_t>(SaveRecord.CheckOffset);
  EXPECT_GE(r, 0);
  EXPECT_LE(r, 0x3FFFFFFF);
  EXPECT_EQ(ReadLe32(&file[kExperienceCheck]), static_cast<int32_t>(SaveRecord.Experience - r));
  for (const auto& entry : fs::directory_iterator("."))
    EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file was left behind";

  SaveRecordLayout saved = SaveRecord;
  SaveRecord = {};
  LoadSaveFile();
  EXPECT_EQ(HostMessageBoxes().size(), 1u) << "the load showed a box";
  EXPECT_EQ(std::memcmp(&SaveRecord, &saved, sizeof saved), 0);
}

TEST_F(SaveFileWrite, TwoSavesDifferOnlyInTheCheckWords) {
  FillRecordWithDistinctWords();
  WriteSaveFile();
  std::vector<uint8_t> first = ReadBytes("SaveData.dat");
  WriteSaveFile();
  std::vector<uint8_t> second = ReadBytes("SaveData.dat");
  ASSERT_EQ(first.size(), kSaveBytes);
  ASSERT_EQ(second.size(), kSaveBytes);
  EXPECT_TRUE(std::equal(first.begin(), first.begin() + kCheckOffset, second.begin()));
  EXPECT_NE(ReadLe32(&first[kCheckOffset]), ReadLe32(&second[kCheckOffset]));
}

TEST_F(SaveFileWrite, FailedSaveKeepsTheOldFileAndSaysSo) {
  struct Blocker {
    const char* name;
    std::function<void()> block, unblock;
  };
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const Blocker blockers[] = {
      {"save name taken by a folder",
       [] {
         fs::remove("SaveData.dat");
         fs::create_directory("SaveData.dat");
         WriteBytes("SaveData.dat/keep", {1, 2, 3});
       },
       [] {}},
      // The temporary file is made, but the disk takes only part of it.
      {"a write cut short",
       [limit] {
         signal(SIGXFSZ, SIG_IGN);
         rlimit small = limit;
         small.rlim_cur = 1000;
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [limit] {
         setrlimit(RLIMIT_FSIZE, &limit);
         signal(SIGXFSZ, SIG_DFL);
       }},
  };
  for (const Blocker& b : blockers) {
    SCOPED_TRACE(b.name);
    fs::remove_all("SaveData.dat");
    HostConfigure(HeadlessHost());
    std::vector<uint8_t> old = ProgressedSave().bytes;
    WriteBytes("SaveData.dat", old);
    b.block();

    FillRecordWithDistinctWords();
    WriteSaveFile();
    b.unblock();

    EXPECT_EQ(Captions(), std::vector<std::string>{"セーブエラー"});
    EXPECT_EQ(HostMessageBoxes()[0].icon, MessageIconError);
    if (fs::is_directory("SaveData.dat"))
      EXPECT_TRUE(fs::exists("SaveData.dat/keep"));
    else
      EXPECT_EQ(ReadBytes("SaveData.dat"), old);
    for (const auto& entry : fs::directory_iterator("."))
      EXPECT_NE(entry.path().extension(), ".tmp") << "the temporary file was left behind";
  }
}

// Every write has a temporary name of its own: another program's temporary files are left alone,
// and only those of a program that has gone, untouched for a minute, are cleared away.
TEST_F(SaveFileWrite, TemporaryFilesOfOtherWritersAreLeftAlone) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  struct Leftover {
    std::string name;
    bool old, stays;
  };
  const Leftover leftovers[] = {
      {"SaveData.dat.1.4.tmp", true, true},             // its program (process 1) runs
      {"SaveData.dat." + dead + ".5.tmp", true, false},  // its program is gone
      {"SaveData.dat." + dead + ".6.tmp", false, true},  // gone, but written just now
      {"SaveData.dat.tmp", true, true},                  // not a name of ours
      {"SaveData.dat." + dead + ".x.tmp", true, true},
      {"Settings.txt." + dead + ".7.tmp", true, true},   // another file's
  };
  for (const Leftover& l : leftovers) {
    WriteBytes(l.name, {9});
    if (l.old) fs::last_write_time(l.name, old);
  }
  FillRecordWithDistinctWords();
  WriteSaveFile();
  EXPECT_EQ(Captions(), std::vector<std::string>{"セーブ"});
  size_t staying = 0;
  for (const Leftover& l : leftovers) {
    EXPECT_EQ(fs::exists(l.name), l.stays) << l.name;
    staying += l.stays;
  }
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++files;
  EXPECT_EQ(files, 1 + staying) << "the save beside those that stay, and nothing of this write";
}

TEST(TemporaryNames, OnlyTheFormOfReplaceFileNamesAnOwner) {
  const struct {
    const char* name;
    long owner;
  } cases[] = {{"SaveData.dat.123.4.tmp", 123},  {"SaveData.dat.123.tmp", 0},
               {"SaveData.dat.tmp", 0},          {"SaveData.dat.12a.4.tmp", 0},
               {"SaveData.dat.0.4.tmp", 0},      {"SaveData.dat.123.4.tmpx", 0},
               {"SaveData.datx.123.4.tmp", 0},   {"Other.dat.123.4.tmp", 0},
               {"SaveData.dat..4.tmp", 0},       {"SaveData.dat.123.4.5.tmp", 0}};
  for (const auto& c : cases) EXPECT_EQ(TemporaryNameOwner(c.name, "SaveData.dat"), c.owner) << c.name;
}

// The save never goes into something that is not a file: a named pipe, or a link to a device.
TEST_F(SaveFileWrite, ATargetThatIsNotARegularFileIsRefused) {
  struct Target {
    const char* name;
    std::function<void()> make;
    fs::file_type type;  // of what SaveData.dat names, before and after
  };
  const Target targets[] = {
      {"a named pipe", [] { ASSERT_EQ(mkfifo("SaveData.dat", 0644), 0); }, fs::file_type::fifo},
      {"a link to a device", [] { fs::create_symlink("/dev/null", "SaveData.dat"); },
       fs::file_type::character},
  };
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    fs::remove("SaveData.dat");
    HostConfigure(HeadlessHost());
    t.make();
    FillRecordWithDistinctWords();
    WriteSaveFile();
    EXPECT_EQ(Captions(), std::vector<std::string>{"セーブエラー"});
    EXPECT_EQ(fs::status("SaveData.dat").type(), t.type);
    for (const auto& entry : fs::directory_iterator("."))
      EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file was left behind";
  }
  EXPECT_TRUE(fs::is_symlink("SaveData.dat"));
}

}  // namespace

// Where the game reads its data and keeps the player's files: the folder rule, the making of the
// player's folder, and the reads of an installed game from its data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "archive_test_support.h"
#include "test_files.h"
#include "core/stage_files.h"
#include "data/stage_marks.h"
#include "data/stage_record.h"
#include "platform/file_layer.h"
#include "platform/game_folders.h"
#include "platform/kit.h"
#include "play/shape_file.h"
#include "core/shell_state.h"

namespace {

namespace fs = std::filesystem;

struct RuleCase {
  const char* name;
  std::string forced, start, program;
  std::set<std::string> withData, writable;
  std::string xdg, home;
  FolderMode mode;
  std::string data, player;
};

// The installed data folder for a program in /usr/bin: the program folder joined with
// ../share/mirubane and left unnormalised. The probes below match names exactly, so the rule has
// to build this same spelling.
const std::string kInstalledData = "/usr/bin/../share/mirubane";

// Worked cases: an XDG_DATA_HOME of "/x/" gives "/x/mirubane" without a doubled slash. An empty or
// relative one falls back to home, so "/h" becomes "/h/.local/share/mirubane". With neither set,
// the player's folder is empty.
const RuleCase kRuleCases[] = {
    {"the build's game folder: portable where it starts", "", "/b/game", "/b",
     {"/b/game"}, {"/b/game"}, "/x", "/h", FolderMode::Portable, "/b/game", "/b/game"},
    {"--data wins over everything", "/f", "/b/game", "/usr/bin",
     {"/b/game", kInstalledData}, {"/b/game"}, "/x", "/h", FolderMode::Forced, "/f", "/f"},
    {"the start folder wins over the program's", "", "/s", "/p",
     {"/s", "/p"}, {"/s", "/p"}, "/x", "/h", FolderMode::Portable, "/s", "/s"},
    {"an unpacked game started from elsewhere: its own folder", "", "/h", "/opt/game",
     {"/opt/game"}, {"/h", "/opt/game"}, "/x", "/h", FolderMode::Portable, "/opt/game",
     "/opt/game"},
    {"installed: data beside the program, player's files in XDG_DATA_HOME", "", "/h", "/usr/bin",
     {kInstalledData}, {"/h"}, "/x/", "/h", FolderMode::Installed, kInstalledData, "/x/mirubane"},
    {"a writable prefix is still never written", "", "/h", "/usr/bin",
     {kInstalledData}, {"/h", kInstalledData}, "/x", "/h", FolderMode::Installed, kInstalledData,
     "/x/mirubane"},
    {"a read-only game folder is read, the files go to the player's folder", "", "/cd", "/usr/bin",
     {"/cd", kInstalledData}, {}, "", "/h", FolderMode::Installed, "/cd",
     "/h/.local/share/mirubane"},
    {"a read-only start folder gives way to a portable program folder", "", "/cd", "/p",
     {"/cd", "/p"}, {"/p"}, "/x", "/h", FolderMode::Portable, "/p", "/p"},
    {"a relative XDG_DATA_HOME is ignored", "", "/h", "/usr/bin",
     {kInstalledData}, {}, "rel/data", "/h", FolderMode::Installed, kInstalledData,
     "/h/.local/share/mirubane"},
    {"installed without a home: no player's folder", "", "/", "/usr/bin",
     {kInstalledData}, {}, "", "", FolderMode::Installed, kInstalledData, ""},
    {"no data anywhere: the start folder, as before", "", "/s", "/usr/bin",
     {}, {"/s"}, "/x", "/h", FolderMode::Portable, "/s", "/s"},
    {"no program folder known", "", "/s", "",
     {}, {}, "/x", "/h", FolderMode::Portable, "/s", "/s"},
};

// Each test starts from the directory it was run in and leaves the global folder choice and the
// file layer as it found them, because the installed-game test changes both.
class GameFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    // getcwd fails on a path longer than the buffer, and the assertion then stops the test before
    // a bad path is kept.
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    startDir_ = cwd;
  }
  void TearDown() override {
    // Globals a test set must not reach the next test: the folder choice goes back to its defaults
    // and the file layer is shut down.
    Folders = GameFolderState{};
    FileLayerShutdown();
    ASSERT_EQ(chdir(startDir_.c_str()), 0);
  }
  std::string startDir_;
  TempDir dir_;
};

// Returns the permission bits only, setuid, setgid and sticky included. It gives 0 when stat
// fails, so a missing folder never passes a mode check.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST(GameFolderRule, ChoosesByTheFoldersThatHoldTheData) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(c.name);
    FolderFacts facts;
    facts.forcedFolder = c.forced;
    facts.startFolder = c.start;
    facts.programFolder = c.program;
    facts.xdgDataHome = c.xdg;
    facts.home = c.home;
    // Folders named in withData or writable answer true and every other folder false, so an empty
    // set means no folder holds data, or none can be written. The lambdas hold c by reference and
    // are only called inside ChooseGameFolders during this iteration.
    facts.holdsData = [&](const std::string& f) { return c.withData.count(f) > 0; };
    facts.writable = [&](const std::string& f) { return c.writable.count(f) > 0; };
    const FolderChoice choice = ChooseGameFolders(facts);
    // Modes are compared by their names, so a failure prints words rather than enum numbers.
    EXPECT_EQ(FolderModeName(choice.mode), std::string(FolderModeName(c.mode)));
    EXPECT_EQ(choice.dataFolder, c.data);
    EXPECT_EQ(choice.playerFolder, c.player);
  }
}

// The folder the player would have played in, had it been writable, is named for the message
// that tells where the progress goes instead.
TEST(GameFolderRule, NamesTheFolderWithTheDataThatCouldNotBeWritten) {
  // These cases leave the forced folder and XDG_DATA_HOME empty and fix home at "/h". The expected
  // folder is empty whenever no folder holding data had to be passed over for lack of write
  // access.
  const struct {
    const char* name;
    std::string start, program;
    std::set<std::string> withData, writable;
    std::string unwritable;
  } cases[] = {
      {"a read-only copy of the game folder", "/cd", "/usr/bin", {"/cd", kInstalledData}, {}, "/cd"},
      {"a read-only unpacked game started from elsewhere", "/h", "/opt/game", {"/opt/game"}, {"/h"},
       "/opt/game"},
      {"installed, started from a folder without data", "/h", "/usr/bin", {kInstalledData}, {"/h"},
       ""},
      {"portable", "/b/game", "/b", {"/b/game"}, {"/b/game"}, ""},
      {"a read-only start folder, a portable program folder", "/cd", "/p", {"/cd", "/p"}, {"/p"},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FolderFacts facts;
    facts.startFolder = c.start;
    facts.programFolder = c.program;
    facts.home = "/h";
    facts.holdsData = [&](const std::string& f) { return c.withData.count(f) > 0; };
    facts.writable = [&](const std::string& f) { return c.writable.count(f) > 0; };
    EXPECT_EQ(ChooseGameFolders(facts).unwritableFolder, c.unwritable);
  }
}

TEST_F(GameFolders, ThePlayersFolderIsMadeWithItsMissingParentsPrivate) {
  const std::string home = dir_ / "home";
  fs::create_directory(home);
  // The mode is set explicitly so the later 0755 check does not depend on the umask.
  chmod(home.c_str(), 0755);
  // The doubled and trailing slashes must not stop each missing level from being made.
  const std::string player = home + "/.local//share/mirubane/";
  std::string error;
  ASSERT_TRUE(MakePlayerFolder(player, error)) << error;
  EXPECT_EQ(ModeOf(home), 0755u);  // folders that were there keep their mode
  for (const char* made : {"/.local", "/.local/share", "/.local/share/mirubane"})
    EXPECT_EQ(ModeOf(home + made), 0700u) << made;
  // Made again: nothing to do.
  WriteBytes(home + "/.local/share/mirubane/SaveData.dat", {1, 2, 3});
  // A second call on a folder that already exists succeeds and leaves its contents untouched.
  EXPECT_TRUE(MakePlayerFolder(player, error)) << error;
  EXPECT_EQ(ReadBytes(home + "/.local/share/mirubane/SaveData.dat"),
            (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(GameFolders, APlayersFolderThatCannotBeMadeIsAnError) {
  // A plain file named share sits where a folder must be made. The error has to name that path and
  // say it is in the way.
  WriteBytes(dir_ / "share", {0});
  std::string error;
  EXPECT_FALSE(MakePlayerFolder(dir_ / "share/mirubane", error));
  EXPECT_NE(error.find(dir_ / "share"), std::string::npos) << error;
  EXPECT_NE(error.find("in the way"), std::string::npos) << error;
  // A relative path is refused, and nothing is made under the current directory.
  EXPECT_FALSE(MakePlayerFolder("relative/mirubane", error));
  EXPECT_FALSE(fs::exists("relative"));
}

// The data is built in one folder and the test then moves into another. A file can therefore only
// be found by going through the data folder.
TEST_F(GameFolders, AnInstalledGameReadsItsDataFromTheDataFolder) {
  // The data folder: a packed image folder, a built-in stage and a bullet shape.
  const std::string data = dir_ / "share/mirubane", player = dir_ / "player";
  fs::create_directories(player);
  ArchiveNode image;
  ArchiveTreeAddFile(image, "Menu/x.txt", {'x'});
  WriteBytes(data + "/image.pack", BuildArchive(image, {}));
  StageRecordLayout stage{};
  // The marks 17 and 3 are checked after the read back, to show that these very files were loaded.
  stage.Grid[3] = 17;
  stage.StageMark = kBuiltInStageMark;
  std::vector<uint8_t> bytes(kStageFileBytes);
  StageToBytes(stage, bytes.data());
  WriteBytes(data + "/System/System001.bdst", bytes);
  BulletShape shape{};
  shape.kind[0] = 3;
  std::vector<uint8_t> shapeBytes(kShapeFileBytes);
  EncodeBulletShape(shape, shapeBytes.data());
  WriteBytes(data + "/System/SystemData001.bdst", shapeBytes);

  ASSERT_EQ(chdir(player.c_str()), 0);
  // The data folder is second and the player's folder third, as DataFolder and PlayerFolder
  // confirm below. The last field stays empty.
  Folders = {FolderMode::Installed, data, player, ""};
  FileSetArchiveExtension("pack");
  std::vector<uint8_t> read;
  // A backslashed name inside image.pack of the data folder, although the current directory holds
  // no pack.
  EXPECT_TRUE(FileReadAll("image\\Menu\\x.txt", read));
  EXPECT_EQ(read, std::vector<uint8_t>{'x'});
  Shell = ShellState{};
  StageRecord = StageRecordLayout{};
  LoadBuiltInStage();
  // The scene stays 0, unlike the SceneError that follows when the stage cannot be found.
  EXPECT_EQ(Shell.Scene, 0);
  EXPECT_EQ(StageRecord.Grid[3], 17);
  BulletShape readShape{};
  EXPECT_TRUE(ReadBulletShapeFile(0, readShape));
  EXPECT_EQ(readShape.kind[0], 3);
  // The player's files stay relative to the current directory, the player's folder.
  EXPECT_EQ(std::string(PlayerFolder()), player);
  EXPECT_EQ(std::string(DataFolder()), data);
  char path[kDataPathSize];
  ASSERT_TRUE(DataFilePath("System/x.bdst", path, sizeof path));
  EXPECT_EQ(std::string(path), data + "/System/x.bdst");
  // The path needs data.size() + 15 bytes: 14 for "/System/x.bdst" plus the terminator. With 5
  // extra bytes the call must fail.
  EXPECT_FALSE(DataFilePath("System/x.bdst", path, data.size() + 5));

  // Without a choice (the defaults) the same names are read from the current directory.
  Folders = GameFolderState{};
  // Shutting the layer down drops the extension, so it is set again before the reads that follow.
  FileLayerShutdown();
  FileSetArchiveExtension("pack");
  // The current directory is the player's folder, which holds no image.pack, so the read fails.
  EXPECT_FALSE(FileReadAll("image/Menu/x.txt", read));
  LoadBuiltInStage();
  EXPECT_EQ(Shell.Scene, SceneError);
  EXPECT_EQ(std::string(PlayerFolder()), ".");
}

// Files and folders the player's game may not write: a settings file or save made read-only or of
// mode 000, a player's folder that cannot be written, and a portable game folder that cannot be
// written (the game then keeps the player's files in the installed player's folder, starting from
// the save it found). The runs go through mirubane-run as a user the permissions bind: the test's
// own, or the user nobody (through setpriv) when the tests run as root, whom they do not bind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/save_file.h"
#include "support_json.h"
#include "support_run.h"
#include "support_screens.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// The user the runs are made as, and what a folder must be given to be theirs.
struct Player {
  bool root = geteuid() == 0;
  std::vector<std::string> Command(std::vector<std::string> args) const {
    if (root)
      args.insert(args.begin(), {"/usr/bin/setpriv", "--reuid=" + std::to_string(kNobody),
                                 "--regid=" + std::to_string(kNobody), "--clear-groups"});
    return args;
  }
  // Makes `path` the player's (as root; the test's own files are the player's already).
  void Own(const std::string& path) const {
    if (root) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
  }
  // A folder the player may enter and read but not write.
  void Withhold(const std::string& path) const {
    if (root) {
      ASSERT_EQ(chown(path.c_str(), 0, 0), 0) << path;
    }
    ASSERT_EQ(chmod(path.c_str(), 0555), 0) << path;
  }
};

struct PlayerRun {
  int status = -1;
  Json dump;
};

// mirubane-run as the player, in `startFolder`, with `args`; the script and the dump live in a
// folder of the player's own.
PlayerRun RunAsPlayer(const Player& player, const std::string& startFolder, int frames,
                      const std::string& script, std::vector<std::string> args,
                      std::vector<std::string> environment = {}) {
  TempDir work;
  fs::permissions(work.path(), fs::perms::all);  // the player's way in
  player.Own(work.path());
  WriteWholeFile(work / "input.txt", script);
  std::vector<std::string> command = {MIRUBANE_RUN, "--nodraw", "--frames", std::to_string(frames),
                                      "--input", work / "input.txt", "--dump", work / "dump.json"};
  command.insert(command.end(), args.begin(), args.end());
  ProgramSettings settings;
  settings.folder = startFolder;
  settings.environment = std::move(environment);
  settings.timeLimitSeconds = 120;
  PlayerRun run;
  run.status = RunProgram(player.Command(command), work / "out.txt", work / "err.txt", settings);
  const std::string dump = ReadWholeFile(work / "dump.json");
  if (!dump.empty()) run.dump = ParseJson(dump);
  return run;
}

std::vector<std::string> Captions(const Json& dump) {
  std::vector<std::string> captions;
  for (const Json& box : dump["messageBoxes"].items) captions.push_back(box["caption"].text);
  return captions;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A game folder the player may write, with the player's save of 4321 experience points.
std::string PlayersGameFolder(const Player& player) {
  const std::string folder = MakeGameFolder();
  WriteSave(folder, [](SaveRecordLayout& s) { s.Experience = 4321; });
  player.Own(folder);
  player.Own(folder + "/SaveData.dat");
  return folder;
}

const std::string kSettingsText = "mirubane-settings 1\nmusic-volume=30\n";

// What the player does: closes the settings screen (which writes the settings file), or chooses
// the main menu's save item.
const std::string kCloseSettings = ToMenu() + Press(kMenuIdle, "S") + Press(kMenuIdle + 54, "X");
const std::string kSaveFromMenu = ToMenu() + Press(kMenuIdle, "UP") + Press(kMenuIdle + 30, "RETURN");

// A file that cannot be written is told as the save tells it, and stays exactly as it was: the
// game never reports as written what the next start could not read.
TEST(UnwritableFiles, ASettingsFileOrSaveThatCannotBeWrittenIsToldAndKept) {
  const Player player;
  struct Case {
    const char* what;
    std::string file;                           // "Settings.txt" or "SaveData.dat"
    std::function<void(const std::string&)> make;  // given the folder
    std::string script;
    std::vector<std::string> captions;
  };
  const auto fileOfMode = [&player](const char* name, mode_t mode) {
    return [&player, name, mode](const std::string& folder) {
      const std::string path = folder + "/" + name;
      if (std::string(name) == "Settings.txt") WriteWholeFile(path, kSettingsText);
      player.Own(path);
      ASSERT_EQ(chmod(path.c_str(), mode), 0);
    };
  };
  const auto folderWithheld = [&player](const std::string& folder) { player.Withhold(folder); };
  const Case cases[] = {
      {"a settings file of mode 000", "Settings.txt", fileOfMode("Settings.txt", 0), kCloseSettings,
       {"設定エラー"}},
      {"a read-only settings file", "Settings.txt", fileOfMode("Settings.txt", 0444),
       kCloseSettings, {"設定エラー"}},
      {"a player's folder that cannot be written: settings", "Settings.txt", folderWithheld,
       kCloseSettings, {"設定エラー"}},
      // Unreadable at the start, so the game begins anew and says so; the save is refused.
      {"a save of mode 000", "SaveData.dat", fileOfMode("SaveData.dat", 0), kSaveFromMenu,
       {"セーブデータエラー", "セーブエラー"}},
      {"a read-only save", "SaveData.dat", fileOfMode("SaveData.dat", 0444), kSaveFromMenu,
       {"セーブエラー"}},
      {"a player's folder that cannot be written: the save", "SaveData.dat", folderWithheld,
       kSaveFromMenu, {"セーブエラー"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = PlayersGameFolder(player);
    c.make(folder);
    const std::string path = folder + "/" + c.file;
    const bool there = fs::exists(path);
    const std::string before = there ? ReadWholeFile(path) : "";
    const mode_t mode = ModeOf(path);

    const PlayerRun run = RunAsPlayer(player, folder, kMenuIdle + 90, c.script, {"--dir", folder});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(Captions(run.dump), c.captions);
    EXPECT_EQ(fs::exists(path), there);
    if (there) {
      EXPECT_EQ(ReadWholeFile(path), before);
      EXPECT_EQ(ModeOf(path), mode);
    }
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file was left behind";
    chmod(folder.c_str(), 0755);  // for the clean-up
  }
}

// A portable game folder the player cannot write: the files go to the installed player's folder,
// the box names both folders, and the save (and settings) left in the game folder are where the
// game starts from, until the player saves in the new folder.
TEST(UnwritableFiles, AGameFolderThatCannotBeWrittenIsToldAndItsSaveIsTheStart) {
  const Player player;
  const std::string game = MakeGameFolder();
  WriteSave(game, [](SaveRecordLayout& s) { s.Experience = 4321; });
  WriteWholeFile(game + "/Settings.txt", kSettingsText);
  const std::string left = ReadWholeFile(game + "/SaveData.dat");
  player.Withhold(game);
  TempDir homes;
  fs::permissions(homes.path(), fs::perms::all);
  const std::string home = homes / "home";
  fs::create_directory(home);
  player.Own(home);
  const std::string kept = home + "/.local/share/mirubane";
  const std::vector<std::string> environment = {"HOME=" + home, "XDG_DATA_HOME"};

  const PlayerRun first = RunAsPlayer(player, game, kMenuIdle + 90, kSaveFromMenu, {}, environment);
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(first.dump["folders"]["mode"].text, "installed");
  EXPECT_EQ(first.dump["folders"]["data"].text, game);
  EXPECT_EQ(first.dump["folders"]["player"].text, kept);
  ASSERT_EQ(Captions(first.dump), (std::vector<std::string>{"セーブデータの保存先", "セーブ"}));
  const Json& box = first.dump["messageBoxes"][0];
  EXPECT_EQ(box["text"].text,
            "このフォルダーには書き込めません。\n" + game +
                "\nそのため、進行状況は次のフォルダーに保存します。\n" + kept +
                "\n書き込めないフォルダーにあったセーブデータから始めます（元のファイルはそのまま残ります）。"
                "\n[エンターを押してください]");
  EXPECT_EQ(box["icon"].text, "information");
  EXPECT_EQ(first.dump["SaveRecord"]["Experience"].Int(), 4321);
  EXPECT_EQ(first.dump["settings"]["MusicVolume"].Int(), 30);
  // The save item wrote the progress to the player's folder; the game folder kept its save.
  const std::string saved = ReadWholeFile(kept + "/SaveData.dat");
  EXPECT_TRUE(SaveBytesPassChecks(reinterpret_cast<const uint8_t*>(saved.data()), saved.size()));
  EXPECT_EQ(ReadWholeFile(game + "/SaveData.dat"), left);

  // Once the player's folder has a save, it is the one read, without a word.
  const PlayerRun second = RunAsPlayer(player, game, 5, "", {}, environment);
  ASSERT_EQ(second.status, 0);
  EXPECT_EQ(Captions(second.dump), std::vector<std::string>{});
  EXPECT_EQ(second.dump["SaveRecord"]["Experience"].Int(), 4321);

  // A game folder without a save: the box names the folders, the game starts anew.
  fs::remove_all(kept);
  ASSERT_EQ(chmod(game.c_str(), 0755), 0);
  fs::remove(game + "/SaveData.dat");
  player.Withhold(game);
  const PlayerRun fresh = RunAsPlayer(player, game, 5, "", {}, environment);
  ASSERT_EQ(fresh.status, 0);
  ASSERT_EQ(Captions(fresh.dump), std::vector<std::string>{"セーブデータの保存先"});
  EXPECT_EQ(fresh.dump["messageBoxes"][0]["text"].text.find("始めます"), std::string::npos);
  EXPECT_EQ(fresh.dump["SaveRecord"]["Experience"].Int(), 0);
  chmod(game.c_str(), 0755);  // for the clean-up
}

}  // namespace

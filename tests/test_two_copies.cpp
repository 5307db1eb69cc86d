// Two copies of the game on one player's folder: the lock that lets only one of them play there,
// and the writes of copies that share a folder anyway (--share-folder) never spoiling each other.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support_json.h"
#include "support_run.h"
#include "support_screens.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSaves = 200;

// From the main menu, Up to the save item, then the save chosen every other pass.
std::string SaveManyTimes(int saves, int& lastFrame) {
  std::string script = ToMenu() + Press(kMenuIdle, "UP");
  int frame = kMenuIdle + 30;
  for (int i = 0; i < saves; ++i, frame += 2)
    script += std::to_string(frame) + " key RETURN down\n" + std::to_string(frame) + " key RETURN up\n";
  lastFrame = frame;
  return script;
}

int CaptionCount(const Json& dump, const std::string& caption) {
  int count = 0;
  for (const Json& box : dump["messageBoxes"].items) count += box["caption"].text == caption;
  return count;
}

// Each copy writes its own temporary file: the 400 saves all succeed, and after each one the file
// in place reads back whole with its check words (before, about a third of them failed with
// "セーブエラー" when one copy renamed the other's half-written temporary file into place).
TEST(TwoCopies, SavesOfTwoCopiesAtOnceEachLeaveAWholeFile) {
  const std::string folder = MakeGameFolder();
  int lastFrame = 0;
  WriteWholeFile(folder + "/input.txt", SaveManyTimes(kSaves, lastFrame));
  int pids[2];
  for (int copy = 0; copy < 2; ++copy) {
    const std::string n = std::to_string(copy);
    pids[copy] = StartProgram({MIRUBANE_RUN, "--dir", folder, "--nodraw", "--frames",
                               std::to_string(lastFrame + 5), "--input", folder + "/input.txt",
                               "--dump", folder + "/dump" + n + ".json", "--share-folder",
                               "--check-saves"},
                              folder + "/out" + n + ".txt", folder + "/err" + n + ".txt");
    ASSERT_GT(pids[copy], 0);
  }
  for (int copy = 0; copy < 2; ++copy) {
    SCOPED_TRACE("copy " + std::to_string(copy));
    EXPECT_EQ(WaitForProgram(pids[copy], 300), 0);
    const Json dump = ParseJson(ReadWholeFile(folder + "/dump" + std::to_string(copy) + ".json"));
    EXPECT_EQ(CaptionCount(dump, "セーブ"), kSaves);
    EXPECT_EQ(CaptionCount(dump, "セーブエラー"), 0);
    EXPECT_EQ(dump["saveChecks"]["saves"].Int(), kSaves);
    EXPECT_EQ(dump["saveChecks"]["sound"].Int(), kSaves);
  }
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file was left behind";
}

// A lock file held by another program stands for a copy of the game playing on the folder.
class HeldFolder {
 public:
  explicit HeldFolder(const std::string& folder)
      : fd_(open((folder + "/mirubane.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    locked_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~HeldFolder() {
    if (fd_ >= 0) close(fd_);
  }
  bool locked() const { return locked_; }

 private:
  int fd_;
  bool locked_ = false;
};

TEST(TwoCopies, ASecondCopyOnTheFolderSaysSoAndEndsBeforeItsGameStarts) {
  const std::string folder = MakeGameFolder();
  WriteSave(folder, [](SaveRecordLayout& s) { s.Experience = 777; });
  const std::string save = ReadWholeFile(folder + "/SaveData.dat");
  int lastFrame = 0;
  const std::string saving = SaveManyTimes(1, lastFrame);
  {
    HeldFolder first(folder);
    ASSERT_TRUE(first.locked());
    const GameRun second = RunGameDumpOnly(folder, lastFrame + 5, saving, {"--nodraw"});
    EXPECT_EQ(second.exitStatus, 2);
    const Json& boxes = second.dump["messageBoxes"];
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["caption"].text, "ミルバーネは起動中です");
    EXPECT_NE(boxes[0]["text"].text.find(folder), std::string::npos) << boxes[0]["text"].text;
    EXPECT_EQ(ReadWholeFile(folder + "/SaveData.dat"), save) << "the second copy saved";

    // The window program says the same (here on the standard error: no display to show it on)
    // and ends with status 1, before it looks for a display.
    TempDir work;
    ProgramSettings noDesktop;
    noDesktop.environment = {"PATH=" + work.path().string(), "DISPLAY", "WAYLAND_DISPLAY"};
    const int status = RunProgram({MIRUBANE_WINDOW, "--data", folder}, work / "out.txt",
                                  work / "err.txt", noDesktop);
    EXPECT_EQ(status, 1);
    const std::string said = ReadWholeFile(work / "err.txt");
    EXPECT_NE(said.find("ミルバーネは起動中です"), std::string::npos) << said;
    EXPECT_EQ(said.find("no display"), std::string::npos) << said;
  }
  // With the first copy gone, the folder is free again; the lock file stays behind, harmless.
  const GameRun alone = RunGameDumpOnly(folder, lastFrame + 5, saving, {"--nodraw"});
  EXPECT_EQ(alone.exitStatus, 0);
  EXPECT_EQ(CaptionCount(alone.dump, "セーブ"), 1);
  EXPECT_TRUE(fs::exists(folder + "/mirubane.lock"));
}

}  // namespace

// Named pipes in place of the files the game reads and writes: each is refused at once, as a file
// that cannot be read or written, and the game goes on (through mirubane-run, with a time limit,
// since a pipe that is opened like a file waits for ever).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "support_run.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSceneError = -9999999;
constexpr int kTimeLimitSeconds = 60;

bool IsPipe(const fs::path& path) { return fs::status(path).type() == fs::file_type::fifo; }

void MakePipe(const fs::path& path) {
  fs::create_directories(path.parent_path());
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

// A click on the editor's tool button `button` (4 open, 5 save) at `frame`, after the editor's
// fade-in, with `answer` queued for the dialog it opens.
std::string EditorDialog(int button, const std::string& answer) {
  const std::string y = std::to_string(528 + 32 * button);
  return "60 dialog " + answer + "\n60 mouse 928 " + y +
         "\n60 button left down\n61 button left up\n";
}

TEST(SpecialFiles, NamedPipesAreRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    const char* pipe;  // made in the game folder
    std::vector<std::string> args;  // "./NAME" names a file of the game folder
    std::string script;
    int frames;
    int exitStatus;
    std::function<void(const Json& dump)> check;  // null: nothing more than the end in time
  };
  const Case cases[] = {
      {"a picture", "image/StageBack/Error.jpg", {}, "", 5, 0, nullptr},
      {"the asset archive", "image.pack", {}, "", 5, 0, nullptr},
      {"the save file", "SaveData.dat", {}, "", 5, 0,
       [](const Json& dump) {
         ASSERT_EQ(dump["messageBoxes"].size(), 1u);
         EXPECT_EQ(dump["messageBoxes"][0]["caption"].text, "セーブデータエラー");
         EXPECT_EQ(dump["SaveRecord"]["Level"].Int(), 1);  // the defaults
       }},
      {"a built-in stage", "System/System001.bdst", {"--play", "0"}, "", 40, 0,
       [](const Json& dump) { EXPECT_EQ(dump["shell"]["Scene"].Int(), kSceneError); }},
      {"a stage file played at once", "mine.bdst", {"--play-file", "./mine.bdst"}, "", 5, 2,
       nullptr},
      {"a stage file opened in the editor", "mine.bdst", {"--scene", "2"},
       EditorDialog(4, "mine.bdst"), 70, 0,
       [](const Json& dump) {
         EXPECT_EQ(dump["dialogs"][0]["answer"].text, "mine.bdst");
         EXPECT_EQ(dump["StageRecord"]["Grid"][0].Int(), -1);  // nothing was read
       }},
      {"a stage file saved from the editor", "mine.bdst", {"--scene", "2"},
       EditorDialog(5, "mine.bdst"), 70, 0,
       [](const Json& dump) { EXPECT_EQ(dump["dialogs"][0]["answer"].text, "mine.bdst"); }},
      {"a screenshot", "shot.bmp", {}, "1 dialog shot.bmp\n1 key F5 down\n2 key F5 up\n", 5, 0,
       [](const Json& dump) { EXPECT_EQ(dump["dialogs"][0]["answer"].text, "shot.bmp"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir game;
    MakePipe(game.path() / c.pipe);
    std::vector<std::string> args = {MIRUBANE_RUN, "--dir", game.path().string(), "--nodraw",
                                     "--frames", std::to_string(c.frames),
                                     "--input", game / "input.txt", "--dump", game / "dump.json"};
    for (const std::string& a : c.args)
      args.push_back(a.starts_with("./") ? game / a.substr(2) : a);
    WriteWholeFile(game / "input.txt", c.script);

    const int status = RunProgram(args, game.path() / "out.txt", game.path() / "err.txt",
                                  ProgramSettings{{}, kTimeLimitSeconds, {}});

    EXPECT_EQ(status, c.exitStatus) << ReadWholeFile(game / "err.txt");
    if (status != c.exitStatus) continue;
    EXPECT_TRUE(IsPipe(game.path() / c.pipe)) << "the pipe was replaced";
    if (c.check) c.check(ParseJson(ReadWholeFile(game / "dump.json")));
  }
}

}  // namespace

// The windowed game's command line: the option table's reading, and the program's answers to
// --help, --version and a bad option, given without a display.
#include <gtest/gtest.h>

#include "shell/command_line.h"
#include "test_files.h"

namespace {

// args follows the program name. Unset display and sound fields keep their defaults (-1, 0, 0,
// -1), and error is a part that the message must contain.
struct ArgsCase {
  std::vector<const char*> args;
  CommandLineAction action;
  std::string dataFolder;
  std::string error;  // a part of the message
  int fullScreen = -1;
  float windowScale = 0;
  int mute = 0;
  int language = -1;
};

// For --data the last value wins. --help or --version ends the reading, so a later bad option is
// no error, while earlier options still apply. --window-scale accepts 0.3125 to 4 with both ends
// included, --lang accepts only lowercase ja (0) or en (1), and bare words count as unknown
// options.
const ArgsCase kArgsCases[] = {
    {{}, CommandLineAction::Run, "", ""},
    {{"--data", "/games/m"}, CommandLineAction::Run, "/games/m", ""},
    {{"--data=/games/m"}, CommandLineAction::Run, "/games/m", ""},
    {{"--data", "a", "--data=b"}, CommandLineAction::Run, "b", ""},
    {{"--help"}, CommandLineAction::Help, "", ""},
    {{"--version", "--bogus"}, CommandLineAction::Version, "", ""},
    {{"--data", "d", "--help"}, CommandLineAction::Help, "d", ""},
    {{"--bogus"}, CommandLineAction::Error, "", "unknown option \"--bogus\""},
    {{"--datafolder=x"}, CommandLineAction::Error, "", "unknown option"},
    {{"-h"}, CommandLineAction::Error, "", "unknown option \"-h\""},
    {{"game"}, CommandLineAction::Error, "", "unknown option \"game\""},
    {{"--data"}, CommandLineAction::Error, "", "--data needs a value DIR"},
    {{"--data="}, CommandLineAction::Error, "", "--data needs a folder"},
    {{"--data", ""}, CommandLineAction::Error, "", "--data needs a folder"},
    {{"--help=me"}, CommandLineAction::Error, "", "--help takes no value"},
    // The display and sound options; the last of --fullscreen and --windowed wins.
    {{"--fullscreen"}, CommandLineAction::Run, "", "", 1},
    {{"--fullscreen", "--windowed"}, CommandLineAction::Run, "", "", 0},
    {{"--windowed", "--fullscreen", "--mute"}, CommandLineAction::Run, "", "", 1, 0, 1},
    {{"--window-scale", "0.625"}, CommandLineAction::Run, "", "", -1, 0.625f},
    {{"--window-scale=0.3125"}, CommandLineAction::Run, "", "", -1, 0.3125f},
    {{"--window-scale", "4"}, CommandLineAction::Run, "", "", -1, 4.0f},
    {{"--window-scale", "0.3"}, CommandLineAction::Error, "", "from 0.3125 to 4, not \"0.3\""},
    {{"--window-scale", "4.01"}, CommandLineAction::Error, "", "from 0.3125 to 4"},
    {{"--window-scale", "1x"}, CommandLineAction::Error, "", "not \"1x\""},
    {{"--window-scale", "nan"}, CommandLineAction::Error, "", "not \"nan\""},
    {{"--window-scale"}, CommandLineAction::Error, "", "--window-scale needs a value S"},
    {{"--mute=yes"}, CommandLineAction::Error, "", "--mute takes no value"},
    {{"--lang", "en"}, CommandLineAction::Run, "", "", -1, 0, 0, 1},
    {{"--lang=en", "--lang", "ja"}, CommandLineAction::Run, "", "", -1, 0, 0, 0},
    {{"--lang", "EN"}, CommandLineAction::Error, "", "--lang takes ja or en, not \"EN\""},
    {{"--lang="}, CommandLineAction::Error, "", "--lang takes ja or en"},
    {{"--lang"}, CommandLineAction::Error, "", "--lang needs a value ja|en"},
};

// Comparing as int makes a mismatch print as a readable number.
int ActionNumber(CommandLineAction action) { return static_cast<int>(action); }

}  // namespace

TEST(CommandLine, ReadsEachOptionByItsRow) {
  for (const ArgsCase& c : kArgsCases) {
    // argv[0] is the program name, as a real main receives it.
    std::vector<const char*> argv = {"mirubane"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    WindowOptions options;
    const CommandLineResult result = ParseWindowCommandLine(int(argv.size()), argv.data(), options);
    EXPECT_EQ(ActionNumber(result.action), ActionNumber(c.action));
    EXPECT_EQ(options.dataFolder, c.dataFolder);
    // Display and sound fields are compared only for Run rows, since the table gives error rows no
    // expected values.
    if (result.action == CommandLineAction::Run) {
      EXPECT_EQ(options.settings.FullScreen, c.fullScreen);
      EXPECT_EQ(options.settings.WindowScale, c.windowScale);
      EXPECT_EQ(options.settings.Mute, c.mute);
      EXPECT_EQ(options.language, c.language);
    }
    // A row without text expects an empty message. Otherwise the row's text must appear somewhere
    // in the message.
    if (c.error.empty())
      EXPECT_EQ(result.error, "");
    else
      EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
}

TEST(CommandLine, TheUsageListsEveryOption) {
  const std::string usage = WindowUsage();
  // rfind(…, 0) == 0 checks that the usage starts with this line.
  EXPECT_EQ(usage.rfind("usage: mirubane [OPTION]...\n", 0), 0u);
  for (const char* line :
       {"\n  --data DIR         read", "\n  --fullscreen       play full screen",
        "\n  --windowed         play in a window", "\n  --window-scale S   a window S times",
        "\n  --mute             no sound", "\n  --lang ja|en       the language",
        "\n  --help             show",
        "\n  --version          show"})
    EXPECT_NE(usage.find(line), std::string::npos) << line;
}

// The built program runs with DISPLAY and WAYLAND_DISPLAY removed. Standard output must match
// exactly, standard error must start with the expected text, and it must be empty when none is
// expected.
TEST(CommandLine, TheProgramAnswersWithoutAWindow) {
  // No display: a program that opened a window would fail with 255.
  struct ProgramCase {
    const char* option;
    int status;
    std::string out, errStart;
  };
  // --version and --help exit with 0 and print to standard output. An unknown option exits with 2
  // and writes the message followed by the usage to standard error.
  const ProgramCase cases[] = {
      {"--version", 0, "mirubane " MIRUBANE_VERSION "\n", ""},
      {"--help", 0, WindowUsage(), ""},
      {"--fly", 2, "", "mirubane: unknown option \"--fly\"\nusage: mirubane"},
  };
  // The temporary folder holds each run's captured output and error files.
  TempDir dir;
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.option);
    const int status = RunProgram({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                   MIRUBANE_WINDOW, c.option},
                                  dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(status, c.status);
    const std::vector<uint8_t> out = ReadBytes(dir / "out.txt"), err = ReadBytes(dir / "err.txt");
    EXPECT_EQ(std::string(out.begin(), out.end()), c.out);
    EXPECT_EQ(std::string(err.begin(), err.end()).rfind(c.errStart, 0), 0u);
    if (c.errStart.empty()) {
      EXPECT_TRUE(err.empty());
    }
  }
}

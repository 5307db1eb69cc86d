// The windowed game's command line: the option table's reading, and the program's answers to
// --help, --version and a bad option, given without a display.
#include <gtest/gtest.h>

#include "shell/command_line.h"
#include "test_files.h"

namespace {

struct ArgsCase {
  std::vector<const char*> args;
  CommandLineAction action;
  std::string dataFolder;
  std::string error;  // a part of the message
  int language = -1;
};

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
    {{"--lang", "en"}, CommandLineAction::Run, "", "", 1},
    {{"--lang=en", "--lang", "ja"}, CommandLineAction::Run, "", "", 0},
    {{"--lang", "EN"}, CommandLineAction::Error, "", "--lang takes ja or en, not \"EN\""},
    {{"--lang="}, CommandLineAction::Error, "", "--lang takes ja or en"},
    {{"--lang"}, CommandLineAction::Error, "", "--lang needs a value ja|en"},
};

int ActionNumber(CommandLineAction action) { return static_cast<int>(action); }

}  // namespace

TEST(CommandLine, ReadsEachOptionByItsRow) {
  for (const ArgsCase& c : kArgsCases) {
    std::vector<const char*> argv = {"mirubane"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    WindowOptions options;
    const CommandLineResult result = ParseWindowCommandLine(int(argv.size()), argv.data(), options);
    EXPECT_EQ(ActionNumber(result.action), ActionNumber(c.action));
    EXPECT_EQ(options.dataFolder, c.dataFolder);
    if (result.action == CommandLineAction::Run) EXPECT_EQ(options.language, c.language);
    if (c.error.empty())
      EXPECT_EQ(result.error, "");
    else
      EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
}

TEST(CommandLine, TheUsageListsEveryOption) {
  const std::string usage = WindowUsage();
  EXPECT_EQ(usage.rfind("usage: mirubane [OPTION]...\n", 0), 0u);
  for (const char* line :
       {"\n  --data DIR     read", "\n  --lang ja|en   the language", "\n  --help         show",
        "\n  --version      show"})
    EXPECT_NE(usage.find(line), std::string::npos) << line;
}

TEST(CommandLine, TheProgramAnswersWithoutAWindow) {
  // No display: a program that opened a window would fail with 255.
  struct ProgramCase {
    const char* option;
    int status;
    std::string out, errStart;
  };
  const ProgramCase cases[] = {
      {"--version", 0, "mirubane " MIRUBANE_VERSION "\n", ""},
      {"--help", 0, WindowUsage(), ""},
      {"--fly", 2, "", "mirubane: unknown option \"--fly\"\nusage: mirubane"},
  };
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

// The window program on a desktop: message boxes through the desktop's dialog program (a stand-in
// on the PATH records its arguments), the start without a display, and SIGTERM, SIGINT and SIGHUP
// in a window and headless.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "support_host.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "data/replay_file.h"
#include "support_run.h"
#include "support_screens.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTimeLimitSeconds = 60;

const std::string kInvalidCaption = "セーブデータエラー";
const std::string kInvalidText =
    "セーブデーターが不正か、セーブデータが存在しません。\nデータを初期化します。\n[エンターを押してください]";

// A stand-in for zenity in `bin`: each call writes its arguments, each ended by a zero byte, to
// bin/call.N and its process id to bin/pid.N, then runs `then` ("exit 0", "exec sleep 600").
void WriteStandIn(const fs::path& bin, const std::string& then) {
  fs::create_directories(bin);
  std::ofstream(bin / "zenity")
      << "#!/bin/sh\n"
         "dir=$(dirname \"$0\")\n"
         "n=$(ls \"$dir\" | grep -c '^call')\n"
         "echo $$ > \"$dir/pid.$n.tmp\"\n"
         "for a in \"$@\"; do printf '%s\\000' \"$a\"; done > \"$dir/call.$n\"\n"
         "mv \"$dir/pid.$n.tmp\" \"$dir/pid.$n\"\n"
      << then << "\n";
  fs::permissions(bin / "zenity", fs::perms::owner_all);
}

std::vector<std::string> RecordedCall(const fs::path& bin, int n) {
  std::vector<std::string> args;
  std::string all = ReadWholeFile((bin / ("call." + std::to_string(n))).string());
  for (size_t at = 0, end; (end = all.find('\0', at)) != std::string::npos; at = end + 1)
    args.push_back(all.substr(at, end - at));
  return args;
}

// The window program started in `folder` without a display; the dialog program is looked for in
// folder/bin (and the system's folders, when `withSystemPath`).
ProgramSettings NoDisplay(const fs::path& folder, bool withSystemPath = true) {
  return {{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
           "PATH=" + (folder / "bin").string() + (withSystemPath ? ":/usr/bin:/bin" : "")},
          kTimeLimitSeconds,
          folder};
}

// Waits until `file` has something in it (a stand-in's call, a run's first output), or `text`
// when one is given; false after 30 seconds.
bool WaitForFile(const fs::path& file, const std::string& text = "") {
  auto written = [&] {
    return fs::exists(file) && fs::file_size(file) > 0 &&
           (text.empty() || ReadWholeFile(file).find(text) != std::string::npos);
  };
  for (int i = 0; i < 1500 && !written(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return written();
}

// Waits until process `pid` lists `signal` in the set `field` of /proc/PID/status (Linux: "SigCgt"
// those it has a handler for, "SigIgn" those it ignores); false after 30 seconds.
bool SignalListed(int pid, const std::string& field, int signal) {
  const std::string status = "/proc/" + std::to_string(pid) + "/status";
  for (int i = 0; i < 1500; ++i) {
    std::istringstream lines(ReadWholeFile(status));
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with(field + ":") &&
          (std::stoull(line.substr(field.size() + 1), nullptr, 16) >> (signal - 1)) & 1)
        return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool CatchesSignal(int pid, int signal) { return SignalListed(pid, "SigCgt", signal); }

TEST(Desktop, MessageBoxesShowThroughTheDialogProgramInUtf8) {
  struct Case {
    const char* name;
    bool dialogProgram;
  };
  for (const Case c : {Case{"dialog program installed", true}, Case{"no dialog program", false}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    if (c.dialogProgram) WriteStandIn(bin, "exit 0");
    WriteWholeFile(dir / "SaveData.dat", "short");  // the save box at start-up
    // The stand-in needs the system's tools; without it the system's zenity must not be found.
    const int status = RunProgram({MIRUBANE_WINDOW}, dir.path() / "out.txt", dir.path() / "err.txt",
                                  NoDisplay(dir.path(), c.dialogProgram));
    EXPECT_NE(status, 0);  // no display to go on with
    EXPECT_NE(status, -1) << "the program was killed at the time limit or by a signal";
    const std::string errors = ReadWholeFile(dir / "err.txt");
    const std::string printed = kInvalidCaption + "\n" + kInvalidText + "\n";
    if (c.dialogProgram) {
      const std::vector<std::string> expected = {
          "--error", "--no-markup", "--title=" + kInvalidCaption, "--text=" + kInvalidText};
      EXPECT_EQ(RecordedCall(bin, 0), expected);
      EXPECT_FALSE(fs::exists(bin / "call.1"));
      EXPECT_EQ(errors.find(printed), std::string::npos);
    } else {
      // SDL's own box cannot show without a display either: the message goes to the errors.
      EXPECT_NE(errors.find(printed), std::string::npos) << errors;
    }
  }
}

// Sets environment variables for one scope and puts them back after it.
class ScopedEnvironment {
 public:
  void Set(const char* name, const std::string& value) {
    Remember(name);
    setenv(name, value.c_str(), 1);
  }
  void Unset(const char* name) {
    Remember(name);
    unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  void Remember(const char* name) {
    const char* value = std::getenv(name);
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Texts that look like options stay the values of their own options, and are passed as they are.
TEST(Desktop, MessageTextsNeverBecomeOptions) {
  TempDir dir;
  const fs::path bin = dir.path() / "bin";
  WriteStandIn(bin, "exit 0");
  {
    ScopedEnvironment environment;
    environment.Set("PATH", bin.string() + ":/usr/bin:/bin");
    environment.Unset("DISPLAY");  // should SDL's box be tried, it cannot wait for a click
    environment.Unset("WAYLAND_DISPLAY");
    HostConfigure(HostOptions{});  // in a window: the boxes are shown, not only logged
    ShowMessageBox("-x --help\n\\System\\a.bdst <b>&amp;", "--version", MessageIconInformation);
    ShowMessageBox("--", "-", MessageIconError);
    HostConfigure(HeadlessHost());
  }
  EXPECT_EQ(RecordedCall(bin, 0),
            (std::vector<std::string>{"--info", "--no-markup", "--title=--version",
                                      "--text=-x --help\n\\System\\a.bdst <b>&amp;"}));
  EXPECT_EQ(RecordedCall(bin, 1),
            (std::vector<std::string>{"--error", "--no-markup", "--title=-", "--text=--"}));
}

TEST(Desktop, WithoutADisplayTheWindowProgramSaysSoAndEnds) {
  struct Case {
    const char* name;
    std::vector<std::string> display;
  };
  const Case cases[] = {{"no display named", {}},
                        {"a display that is not there", {"DISPLAY=:4321"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteSave(dir.path().string(), [](SaveRecordLayout&) {});
    ProgramSettings settings = NoDisplay(dir.path());
    settings.environment.insert(settings.environment.end(), c.display.begin(), c.display.end());
    const int status =
        RunProgram({MIRUBANE_WINDOW}, dir.path() / "out.txt", dir.path() / "err.txt", settings);
    EXPECT_EQ(status, 255);  // the kit could not start: the program returns -1
    // Its own line (the system's libraries may say something before it).
    const std::string errors = "\n" + ReadWholeFile(dir / "err.txt");
    EXPECT_NE(errors.find("\nno display: "), std::string::npos) << errors;
  }
}

TEST(QuitSignals, EndTheHeadlessRunThroughItsFrameLoop) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    const std::string folder = MakeGameFolder();
    const std::string dump = folder + "/dump.json", replay = folder + "/play.mrp",
                      hashes = folder + "/hashes.txt";
    // A play nobody plays, in which no hit costs anything: it goes on until the signal.
    const int pid = StartProgram(
        {MIRUBANE_RUN, "--dir", folder, "--nodraw", "--play", "0", "--god", "--record", replay,
         "--hash-state", "50", hashes, "--frames", "2000000000", "--dump", dump},
        folder + "/out.txt", folder + "/err.txt");
    // No assertion stops the test before the wait, which ends the run at the latest.
    EXPECT_TRUE(CatchesSignal(pid, signal));
    EXPECT_TRUE(WaitForFile(hashes, "\n200 ")) << "the run never reached its play's pass 200";
    kill(pid, signal);
    const int status = WaitForProgram(pid, kTimeLimitSeconds);
    EXPECT_EQ(status, 128 + signal);
    if (status != 128 + signal) continue;
    // The dump is written after the game's normal end, and tells the status too.
    Json report = ParseJson(ReadWholeFile(dump));
    EXPECT_EQ(report["exit"].Int(), 128 + signal);
    // The play in progress is kept as an unfinished replay.
    const std::vector<uint8_t> bytes = ReadBytes(replay);
    ReplayHeader header;
    ASSERT_EQ(DecodeReplayHeader(bytes.data(), bytes.size(), header), ReplayReadError::None);
    EXPECT_EQ(header.result, ReplayUnfinished);
    EXPECT_GE(header.passes, 200u - 53u);  // the play runs from pass 53
  }
}

// A run started with hang-ups ignored (nohup) was asked to outlive its terminal: a hang-up passes
// it by, and SIGTERM still ends it.
TEST(QuitSignals, AHangUpIgnoredAtTheStartStaysIgnored) {
  TempDir dir;
  const std::string dump = dir / "dump.json";
  const int pid = StartProgram({"/usr/bin/nohup", MIRUBANE_RUN, "--dir", dir.path().string(),
                                "--nodraw", "--frames", "2000000000", "--dump", dump},
                               dir.path() / "out.txt", dir.path() / "err.txt");
  EXPECT_TRUE(CatchesSignal(pid, SIGTERM));  // the handlers are in place
  EXPECT_TRUE(SignalListed(pid, "SigIgn", SIGHUP));
  kill(pid, SIGHUP);
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitForProgram(pid, kTimeLimitSeconds), 128 + SIGTERM);
  EXPECT_EQ(ParseJson(ReadWholeFile(dump))["exit"].Int(), 128 + SIGTERM);
}

TEST(QuitSignals, CloseAnOpenMessageBoxAndEndTheWindowProgram) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    const fs::path bin = dir.path() / "bin";
    WriteStandIn(bin, "exec sleep 600");  // a box nobody answers
    WriteWholeFile(dir / "SaveData.dat", "short");
    const int pid = StartProgram({MIRUBANE_WINDOW}, dir.path() / "out.txt",
                                 dir.path() / "err.txt", NoDisplay(dir.path()));
    ASSERT_TRUE(WaitForFile(bin / "pid.0"));
    const int box = std::stoi(ReadWholeFile(bin / "pid.0"));
    kill(pid, signal);
    EXPECT_EQ(WaitForProgram(pid, kTimeLimitSeconds), 128 + signal);
    const bool boxOpen = kill(box, 0) == 0;
    EXPECT_FALSE(boxOpen) << "the box outlived the program";
    if (boxOpen) kill(box, SIGKILL);  // the stand-in this test started, by its id
    EXPECT_EQ(ReadWholeFile(dir / "err.txt").find("no display"), std::string::npos)
        << "the program went on to open its window";
  }
}

}  // namespace

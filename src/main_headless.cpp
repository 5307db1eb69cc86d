// mirubane-run: the game headless, under scripted input, for tests, debugging and automation.
// See docs/headless.md.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "language/language.h"
#include "settings/settings_apply.h"
#include "platform/game_folders.h"
#include "platform/host.h"
#include "replay/replay_flow.h"
#include "replay/replay_store.h"
#include "runner/allocation_watch.h"
#include "runner/direct_play.h"
#include "runner/monkey.h"
#include "runner/pass_times.h"
#include "runner/play_bot.h"
#include "runner/run_report.h"
#include "runner/save_checks.h"
#include "runner/state_hash.h"
#include "settings/settings_apply.h"
#include "shell/game_main.h"
#include "shell/scene_registry.h"
#include "core/run_cheats.h"
#include "core/shell_state.h"

namespace {

// Printed after every usage error on standard error.
constexpr char kUsage[] =
    "usage: mirubane-run [--dir DIR | --data DIR] [--frames N] [--seed S] [--nodraw]\n"
    "                    [--input FILE] [--dump FILE] [--trace FILE] [--trace-play] [--shot FILE]\n"
    "                    [--play INDEX | --play-file FILE | --scene N] [--bot] [--god]\n"
    "                    [--monkey SEED] [--count-allocations] [--hash-state EVERY FILE]\n"
    "                    [--pass-times FILE] [--pass-ms MS] [--keep-speed]\n"
    "                    [--replay FILE] [--record FILE] [--keep-replays DIR] [--lang ja|en]\n"
    "                    [--share-folder] [--check-saves]\n";

// A path left empty means its option was not given; a relative one is taken against the start-up
// directory by Absolute.
struct RunOptions {
  std::string dir, input, dump, trace, shot, playFile, hashFile, passTimes, replay, record,
      keepReplays;
  bool bot = false, god = false, monkey = false, countAllocations = false;
  bool shareFolder = false;  // --share-folder: no lock on the player's folder
  uint32_t monkeySeed = 0;
  int hashEvery = 0;
};
// At namespace scope because the input hook, installed with no user pointer, reads it.
RunOptions gRun;

// The runner's input hook: the watches close the pass that just ended, then the player moves, and
// the allocation count opens the new pass.
void RunnerInput(HostInput& input, void*) {
  if (gRun.countAllocations) AllocationWatchPassEnds();
  if (gRun.hashEvery > 0) StateHashPass();
  PassTimesPass();
  CheckConfirmedSaves();
  // Ends the run once the replay check has finished, or once the first play has been recorded.
  if (!gRun.replay.empty() && ReplayCheckResult().done) HostRequestEnd();
  if (!gRun.record.empty() && FirstPlayRecorded()) HostRequestEnd();
  // With neither robot, the input is left untouched.
  if (gRun.monkey)
    MonkeyInput(input);
  else if (gRun.bot)
    PlayBotInput(input);
  if (gRun.countAllocations) AllocationWatchPassStarts();
}

// The play to start after start-up (--play, --play-file), read by the start-up hook.
DirectPlay gDirectPlay;

void StartRequestedPlay() { StartDirectPlay(gDirectPlay); }

// --replay: the replay to check, read before start-up and played right after it.
LoadedReplay gReplay;
// The header is kept apart because StartReplay moves gReplay into the check, and ReportReplay
// still needs the header after the run.
ReplayHeader gReplayHeader;
void StartReplay() { StartReplayCheck(std::move(gReplay)); }

// Any other error, damage included, reads as "damaged".
const char* ReadErrorText(ReplayReadError error) {
  switch (error) {
    case ReplayReadError::Unreadable: return "cannot read the file";
    case ReplayReadError::NotAReplay: return "not a replay file";
    case ReplayReadError::ForeignVersion: return "recorded by another version of the game";
    case ReplayReadError::ForeignContent: return "recorded with other bullet shape files";
    default: return "damaged";
  }
}

// The line that tells how the replay played back, naming the play (stage, result, score, passes)
// as its header does; the exit status: 0 all checks matched, 1 not.
int ReportReplay(const std::string& path) {
  // A difference in state is reported before an early end, so a run that went wrong and also ended
  // early is told as the difference.
  const ReplayCheckReport& r = ReplayCheckResult();
  const ReplayHeader& h = gReplayHeader;
  std::printf("replay %s: stage %d, %s, score %d, %u passes: ", path.c_str(), h.stageIndex,
              ReplayResultName(h.result), h.score, h.passes);
  if (!r.matched) {
    std::printf("the state first differs before pass %u (checked every %d passes):%s\n",
                r.firstDifference, kReplayCheckEvery, r.difference.c_str());
    return 1;
  }
  if (!r.done) {
    std::printf("the run ended after pass %u, before the replay did\n", r.passesPlayed);
    return 1;
  }
  std::printf("all %u checks match\n", r.checksMatched);
  return 0;
}

// --scene: a fade from the logo straight into that scene, the music unchanged.
int gFirstScene = SceneLogo;
void RequestFirstScene() { RequestScene(gFirstScene, kKeepMusic); }

// --trace-play: the trace lines also hold the play record and the balls.
bool gTracePlay = false;

// The frame-end hook: `user` is the trace file opened in main, one line a frame.
void WriteTraceLine(const FrameRecord& frame, void* user) {
  std::FILE* out = static_cast<std::FILE*>(user);
  std::string line = TraceLine(frame, gTracePlay);
  std::fputs(line.c_str(), out);
  std::fputc('\n', out);
}

// Reads the whole file as bytes; false only when it cannot be opened.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Rejects an empty text, any trailing character ("12x") and values outside low..high inclusive;
// strtol itself skips leading white space.
bool ParseNumber(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return *text && *end == '\0' && value >= low && value <= high;
}

// Output paths are taken relative to the directory the runner was started in.
std::string Absolute(const std::string& path, const std::string& base) {
  // An empty path stays empty, so the options not given stay empty after this call.
  return path.empty() || path[0] == '/' ? path : base + "/" + path;
}

// A folder that is there, or is made (its parent must be); errno tells why not.
bool MakeFolder(const std::string& path) {
  struct stat st;
  // When the name already exists, stat decides whether it is a folder; for anything else errno is
  // set to ENOTDIR so the caller's strerror gives the reason.
  if (mkdir(path.c_str(), 0777) == 0) return true;
  if (errno != EEXIST) return false;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  errno = ENOTDIR;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions host;
  host.headless = true;
  RunOptions& run = gRun;
  // An option with a value takes it with ++i inside its own condition, so when a later check
  // fails, the error names the value: "--frames x" reports "x". An option at the end with no value
  // reports itself.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    long number = 0;
    if (arg == "--nodraw") {
      host.noDraw = true;
    } else if (arg == "--frames" && hasValue && ParseNumber(argv[++i], 0, 2000000000L, number)) {
      host.maxFrames = static_cast<int>(number);
    } else if (arg == "--seed" && hasValue && ParseNumber(argv[++i], 0, 4294967295L, number)) {
      host.seed = static_cast<uint32_t>(number);
    } else if ((arg == "--dir" || arg == "--data") && hasValue) {
      run.dir = argv[++i];
    } else if (arg == "--input" && hasValue) {
      run.input = argv[++i];
    } else if (arg == "--dump" && hasValue) {
      run.dump = argv[++i];
    } else if (arg == "--trace" && hasValue) {
      run.trace = argv[++i];
    } else if (arg == "--shot" && hasValue) {
      run.shot = argv[++i];
    } else if (arg == "--lang" && hasValue) {
      // On a bad name ParseLanguageName leaves Language.Chosen as it was, and the run stops with
      // status 2.
      if (!ParseLanguageName(argv[++i], Language.Chosen)) {
        std::fprintf(stderr, "mirubane-run: --lang takes ja or en, not \"%s\"\n%s", argv[i], kUsage);
        return 2;
      }
      CommandLineSettings.Language = Language.Chosen;  // over the settings file, as in the game
    } else if (arg == "--share-folder") {
      run.shareFolder = true;
    } else if (arg == "--check-saves") {
      // Takes effect as soon as it is read, not after the parsing.
      CheckSavesAfterEachPass();
    } else if (arg == "--trace-play") {
      gTracePlay = true;
    } else if (arg == "--play" && hasValue && gDirectPlay.kind == DirectPlay::None &&
               ParseNumber(argv[++i], 0, 549, number) &&
               IsPlayableStageIndex(static_cast<int>(number))) {
      gDirectPlay.kind = DirectPlay::BuiltIn;
      gDirectPlay.stageIndex = static_cast<int>(number);
    } else if (arg == "--play-file" && hasValue && gDirectPlay.kind == DirectPlay::None) {
      gDirectPlay.kind = DirectPlay::File;
      run.playFile = argv[++i];
    } else if (arg == "--bot") {
      run.bot = true;
    } else if (arg == "--god") {
      run.god = true;
    } else if (arg == "--monkey" && hasValue && ParseNumber(argv[++i], 0, 4294967295L, number)) {
      run.monkey = true;
      run.monkeySeed = static_cast<uint32_t>(number);
    } else if (arg == "--count-allocations") {
      run.countAllocations = true;
    } else if (arg == "--hash-state" && i + 2 < argc && ParseNumber(argv[++i], 1, 1000000, number)) {
      run.hashEvery = static_cast<int>(number);
      run.hashFile = argv[++i];
    } else if (arg == "--pass-times" && hasValue) {
      run.passTimes = argv[++i];
    } else if (arg == "--pass-ms" && hasValue && ParseNumber(argv[++i], 1, 10000, number)) {
      host.passMs = static_cast<uint32_t>(number);
    } else if (arg == "--keep-speed") {
      CommandLineSettings.KeepSpeed = 1;
    } else if (arg == "--replay" && hasValue && run.replay.empty()) {
      run.replay = argv[++i];
    } else if (arg == "--record" && hasValue && run.record.empty()) {
      run.record = argv[++i];
    } else if (arg == "--keep-replays" && hasValue && run.keepReplays.empty()) {
      run.keepReplays = argv[++i];
    } else if (arg == "--scene" && hasValue && gDirectPlay.kind == DirectPlay::None &&
               gFirstScene == SceneLogo && ParseNumber(argv[++i], INT_MIN, INT_MAX, number) &&
               FindScene(static_cast<int>(number)) && FindScene(static_cast<int>(number))->requestable) {
      gFirstScene = static_cast<int>(number);
    } else {
      std::fprintf(stderr, "mirubane-run: bad argument \"%s\"\n%s", argv[i], kUsage);
      return 2;
    }
  }

  // A maxFrames below zero is the case the message reports as no --frames.
  if (run.monkey && (run.bot || gDirectPlay.kind != DirectPlay::None || gFirstScene != SceneLogo ||
                    host.maxFrames < 0)) {
    std::fprintf(stderr, "mirubane-run: --monkey needs --frames and starts its own sessions\n%s",
                 kUsage);
    return 2;
  }

  if (!run.replay.empty() && (run.bot || run.monkey || gDirectPlay.kind != DirectPlay::None ||
                              gFirstScene != SceneLogo || !run.record.empty())) {
    std::fprintf(stderr, "mirubane-run: --replay plays alone: no --play, --play-file, --scene, "
                         "--bot, --monkey or --record\n%s", kUsage);
    return 2;
  }
  // A recording needs a play chosen on the command line.
  if (!run.record.empty() && gDirectPlay.kind == DirectPlay::None) {
    std::fprintf(stderr, "mirubane-run: --record needs --play or --play-file\n%s", kUsage);
    return 2;
  }

  char cwd[4096];
  // If getcwd fails, relative paths are taken against ".".
  std::string base = getcwd(cwd, sizeof cwd) ? cwd : ".";
  if (!run.input.empty()) {
    std::string text, error;
    // Set-up errors, like usage errors, end with status 2; 1 is left for a replay that did not
    // match.
    if (!ReadFile(Absolute(run.input, base), text)) {
      std::fprintf(stderr, "mirubane-run: cannot read the input script %s\n", run.input.c_str());
      return 2;
    }
    if (!ParseInputScript(text, host.script, error)) {
      std::fprintf(stderr, "mirubane-run: %s: %s\n", run.input.c_str(), error.c_str());
      return 2;
    }
  }
  if (!run.playFile.empty()) {
    std::string error;
    // Reads the stage file into gDirectPlay, which the start-up hook later starts.
    if (!PrepareFilePlay(Absolute(run.playFile, base).c_str(), gDirectPlay, error)) {
      std::fprintf(stderr, "mirubane-run: %s\n", error.c_str());
      return 2;
    }
  }
  // The output files are opened before the game folders are set up, so a path that cannot be
  // written stops the run before anything starts.
  std::FILE* trace = nullptr;
  if (!run.trace.empty() && !(trace = std::fopen(Absolute(run.trace, base).c_str(), "w"))) {
    std::fprintf(stderr, "mirubane-run: cannot write the trace %s\n", run.trace.c_str());
    return 2;
  }
  std::FILE* hashes = nullptr;
  if (!run.hashFile.empty() && !(hashes = std::fopen(Absolute(run.hashFile, base).c_str(), "w"))) {
    std::fprintf(stderr, "mirubane-run: cannot write the state hashes %s\n", run.hashFile.c_str());
    return 2;
  }
  std::FILE* passTimes = nullptr;
  if (!run.passTimes.empty() &&
      !(passTimes = std::fopen(Absolute(run.passTimes, base).c_str(), "w"))) {
    std::fprintf(stderr, "mirubane-run: cannot write the pass times %s\n", run.passTimes.c_str());
    return 2;
  }
  // --keep-replays: the folder is made when missing; the copies number on after those in it.
  const std::string keepReplays = Absolute(run.keepReplays, base);
  if (!keepReplays.empty() && !MakeFolder(keepReplays)) {
    std::fprintf(stderr, "mirubane-run: cannot make the folder %s for the replays: %s\n",
                 run.keepReplays.c_str(), std::strerror(errno));
    return 2;
  }
  // The same folders as the windowed game: --dir (or --data) forces one, else the folder rule.
  if (std::string error; !SetUpGameFolders(run.dir, error)) {
    std::fprintf(stderr, "mirubane-run: %s\n", error.c_str());
    return 2;
  }

  if (!run.replay.empty()) {
    // The reason for a refusal, when there is one, follows the error's text after ": ".
    const ReplayReadError error = LoadReplay(Absolute(run.replay, base).c_str(), gReplay);
    if (error != ReplayReadError::None) {
      std::fprintf(stderr, "mirubane-run: cannot play the replay %s: %s%s%s\n",
                   run.replay.c_str(), ReadErrorText(error), gReplay.refusal.empty() ? "" : ": ",
                   gReplay.refusal.c_str());
      return 2;
    }
    // Copied before StartReplay moves the loaded replay away.
    gReplayHeader = gReplay.header;
  }
  if (!run.record.empty()) RecordFirstPlayTo(Absolute(run.record, base));
  if (!keepReplays.empty()) KeepEveryReplayIn(keepReplays, NextKeptPlayNumber(keepReplays));

  // The host is configured only after every option has been checked, and the hooks are set before
  // GameMain runs.
  HostConfigure(host);
  HostCatchQuitSignals();
  if (trace) HostSetFrameEnd(WriteTraceLine, trace);
  if (!run.shot.empty()) HostKeepBackBufferAtShutdown(Absolute(run.shot, base).c_str());
  if (hashes) StartStateHash(hashes, run.hashEvery);
  if (passTimes) StartPassTimes(passTimes);
  if (run.countAllocations) StartAllocationWatch();
  ResetPlayBot();
  HostSetInputHook(RunnerInput, nullptr);
  // --god makes the bullets harmless; without it the cheat is switched off.
  RunCheats.BulletsHarmless = run.god ? 1 : 0;
  int status = 0;
  // One copy of the game on a folder, as in a window; the box is in the dump. A replay check
  // saves nothing of the player's, and several may play in one folder at once.
  if (!run.shareFolder && run.replay.empty() && !ClaimPlayerFolder()) {
    std::fprintf(stderr, "mirubane-run: another copy of the game is running with the folder %s\n",
                 PlayerFolder());
    status = 2;
  } else if (run.monkey) {
    StartMonkey(run.monkeySeed);
    // Sessions run until one returns a nonzero status, a quit signal comes or the monkey has no
    // more; the report is printed however the loop ended.
    while (status == 0 && !HostQuitSignal() && MonkeyNextSession())
      status = GameMain(MonkeyStartSession);
    std::printf("{\"monkey\": %s}\n", MonkeyReport().c_str());
  } else {
    // The start-up hook: a replay first, then a play from --play or --play-file, then a --scene;
    // with none, the game starts from the logo as usual.
    status = GameMain(!run.replay.empty()                   ? StartReplay
                      : gDirectPlay.kind != DirectPlay::None ? StartRequestedPlay
                      : gFirstScene != SceneLogo             ? RequestFirstScene
                                                             : nullptr);
  }
  CheckConfirmedSaves();  // a save on the last pass
  status = HostExitStatus(status);
  if (run.countAllocations) std::printf("{\"allocations\": %s}\n", AllocationReport().c_str());
  if (trace) std::fclose(trace);
  if (hashes) std::fclose(hashes);
  if (passTimes) std::fclose(passTimes);
  // The replay is judged only when the run itself ended with 0, so a failed run keeps its own
  // status.
  if (status == 0 && !run.replay.empty()) status = ReportReplay(run.replay);
  // A recording that was asked for and not written makes the status 2, unless it is already
  // nonzero.
  if (!run.record.empty() && !FirstPlayRecorded()) {
    std::fprintf(stderr, "mirubane-run: no replay was written to %s\n", run.record.c_str());
    if (status == 0) status = 2;
  }
  if (!run.dump.empty()) {
    std::ofstream dump(Absolute(run.dump, base), std::ios::binary);
    dump << DumpJson(status) << '\n';
    // Checked after writing, so a failure to open or to write the dump both end with 2, over any
    // other status.
    if (!dump) {
      std::fprintf(stderr, "mirubane-run: cannot write the dump %s\n", run.dump.c_str());
      return 2;
    }
  }
  return status;
}

/*
 * Builds stage and save files for a direct play and runs the headless game on them in a fresh
 * folder. It also offers small lookups into the per-frame trace that the run returns.
 */
#include "support_play.h"

#include <cstdio>
#include <filesystem>

namespace {

// Appends the word low byte first: 60 gives 3C 00 00 00, and -1 gives FF FF FF FF.
void PutWord(std::string& out, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int b = 0; b < 4; ++b) out += static_cast<char>((v >> (8 * b)) & 0xFF);
}

}  // namespace

// 550 grid words, then the half width, ball steps and mark: 553 words, or 2212 bytes.
std::string TestStage::Bytes(int32_t mark) const {
  std::string out;
  for (int32_t kind : grid) PutWord(out, kind);
  PutWord(out, barHalfWidth);
  PutWord(out, ballSteps);
  PutWord(out, mark);
  return out;
}

GameRun RunPlay(const PlaySetup& setup, int frames, const std::string& script) {
  const std::string folder = MakeGameFolder(false);
  if (setup.save) WriteWholeFile(folder + "/SaveData.dat", SaveFileBytes(setup.save));
  std::vector<std::string> args = {"--nodraw"};
  if (setup.tracePlay) args.push_back("--trace-play");
  // A built-in index n below 500 is written as System/System(n+1), so 0 becomes System001.bdst;
  // from 500 on it becomes Program(n-499), so 500 becomes Program001.bdst.
  if (setup.builtInIndex < 0) {
    WriteWholeFile(folder + "/stage.bdst", setup.stage.Bytes());
    args.insert(args.end(), {"--play-file", folder + "/stage.bdst"});
  } else {
    std::filesystem::create_directories(folder + "/System");
    const int index = setup.builtInIndex;
    char name[64];
    std::snprintf(name, sizeof name,
                  index < 500 ? "/System/System%03d.bdst" : "/System/Program%03d.bdst",
                  index < 500 ? index + 1 : index - 499);
    WriteWholeFile(folder + name, setup.stage.Bytes(kBuiltInStageMark));
    args.insert(args.end(), {"--play", std::to_string(index)});
  }
  args.insert(args.end(), setup.extraArgs.begin(), setup.extraArgs.end());
  return RunGame(folder, frames, script, args);
}

int PlayField(const Json& frame, const char* field) { return frame["play"][field].Int(); }

// Returns a trace index, not a game pass number, or -1 when no frame from `from` onward passes the
// test.
int FirstFrame(const GameRun& run, int from, const std::function<bool(const Json&)>& test) {
  for (size_t i = from; i < run.trace.size(); ++i)
    if (test(run.trace[i])) return static_cast<int>(i);
  return -1;
}

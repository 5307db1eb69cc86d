// mirubane-mix: plays a stage headless with the runner's bot, replays its sounds through the
// kit's mixer into a file with SDL's disk audio driver, and reports how the mix sits against full
// scale as one JSON line. docs/sound.md tells how the game's mix is kept from clipping.
//
//   mirubane-mix --dir GAME --play INDEX --out MIX.raw [--seed S] [--passes N] [--god]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "mix_measure.h"
#include "mix_render.h"
#include "sound_log.h"

namespace {

constexpr char kUsage[] =
    "usage: mirubane-mix --dir GAME --play INDEX --out MIX.raw [--seed S] [--passes N] [--god]\n";
constexpr int kTailSeconds = 4;  // the last jingle rings out

bool ParseNumber(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return *text && *end == '\0' && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  RecordedPlay play;
  play.passes = 4000;
  std::string dir, out;
  bool stageGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long number = 0;
    if (arg == "--dir" && hasValue) {
      dir = argv[++i];
    } else if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else if (arg == "--play" && hasValue && ParseNumber(argv[++i], 0, 549, number)) {
      play.stageIndex = static_cast<int>(number);
      stageGiven = true;
    } else if (arg == "--seed" && hasValue && ParseNumber(argv[++i], 0, 4294967295L, number)) {
      play.seed = static_cast<uint32_t>(number);
    } else if (arg == "--passes" && hasValue && ParseNumber(argv[++i], 1, 1000000, number)) {
      play.passes = static_cast<int>(number);
    } else if (arg == "--god") {
      play.god = true;
    } else {
      std::fprintf(stderr, "mirubane-mix: bad argument \"%s\"\n%s", argv[i], kUsage);
      return 2;
    }
  }
  if (dir.empty() || out.empty() || !stageGiven) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (out[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) out = std::string(cwd) + "/" + out;
  }
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "mirubane-mix: cannot enter %s\n", dir.c_str());
    return 2;
  }

  int plays = 0;
  const std::vector<PassSounds> passes = RecordPlaySounds(play, plays);
  std::string error;
  MixLevel level;
  if (!RenderMix(passes, out, kTailSeconds, error)) {
    std::fprintf(stderr, "mirubane-mix: %s\n", error.c_str());
    return 1;
  }
  if (!MeasureMix(out, level)) {
    std::fprintf(stderr, "mirubane-mix: cannot read the mix %s\n", out.c_str());
    return 1;
  }
  std::printf(
      "{\"mix\": {\"passes\": %zu, \"effectsPlayed\": %d, \"seconds\": %.2f, \"clippedSamples\": %ld, "
      "\"secondsWithClipping\": %d, \"worstSecondPercent\": %.3f, \"peakDb\": %.2f, "
      "\"loudestSecondRmsDb\": %.2f}}\n",
      passes.size(), plays, level.seconds, level.clippedSamples, level.secondsWithClipping,
      level.worstSecondPercent, level.peakDb, level.loudestSecondRmsDb);
  return 0;
}

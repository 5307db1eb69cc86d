// Start-up with the whole catalogue, and one frame of the logo intro, headless.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/host.h"
#include "platform/kit.h"
#include "screens/logo_intro.h"
#include "shell/game_main.h"
#include "shell/shell_state.h"

namespace {

bool EnterGameFolder() { return chdir(MIRUBANE_GAME_FOLDER) == 0; }

HostOptions Headless(int maxFrames) {
  HostOptions options;
  options.headless = true;
  options.maxFrames = maxFrames;
  return options;
}

// Start-up up to the first presented frame, then shut-down (the whole program with one pass).
void BM_StartupToFirstFrame(benchmark::State& state) {
  if (!EnterGameFolder()) return state.SkipWithError("no game folder");
  for (auto _ : state) {
    HostConfigure(Headless(1));
    benchmark::DoNotOptimize(GameMain());
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One pass of the main loop during the emblem's rings (seven rotated, blended emblem draws).
void BM_LogoIntroFrame(benchmark::State& state) {
  if (!EnterGameFolder()) return state.SkipWithError("no game folder");
  HostConfigure(Headless(-1));
  if (GameStartUp() != 0) return state.SkipWithError("start-up failed");
  while (!(Logo.LogoPhase == 2 && Logo.LogoRingScale[4] > 0.8f)) RunPass();
  const LogoState ringsFrame = Logo;
  for (auto _ : state) {
    Logo = ringsFrame;
    RunPass();
  }
  PlatformShutdown();
}
BENCHMARK(BM_LogoIntroFrame)->Unit(benchmark::kMillisecond);

}  // namespace

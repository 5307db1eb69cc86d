// The millisecond clock, Sleep and the game's one random generator. On the desktop the clock is
// SDL's and the generator is seeded from the performance counter; headless the clock is virtual (it
// moves by the passes and by Sleep) and the seed is the run's.
#include <SDL.h>

#include "platform/devices.h"
#include "platform/kit.h"
#include "platform/platform_state.h"

namespace {

// Lifetime: the whole run. A 64-bit PCG-style generator: small, fast and the same on every host.
struct RandomState {
  uint64_t state = 0x853c49e6748fea9bULL;
  bool seeded = false;
};
RandomState gRandom;

void SeedOnFirstUse() {
  if (gRandom.seeded) return;
  const uint64_t seed = Devices().clock->seed();
  gRandom.state = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  gRandom.seeded = true;
}

uint32_t NextRandom() {
  SeedOnFirstUse();
  uint64_t old = gRandom.state;
  gRandom.state = old * 6364136223846793005ULL + 1442695040888963407ULL;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace

void RandomReseed() { gRandom.seeded = false; }

uint32_t TimeNowMs() { return Devices().clock->nowMs(); }

void Sleep(uint32_t milliseconds) { Devices().clock->sleep(milliseconds); }

int RandInt(int n) {
  if (n <= 0) return 0;
  uint64_t range = static_cast<uint64_t>(n) + 1;
  return static_cast<int>((static_cast<uint64_t>(NextRandom()) * range) >> 32);
}

uint64_t RandGetState() {
  SeedOnFirstUse();
  return gRandom.state;
}

void RandSetState(uint64_t state) {
  gRandom.state = state;
  gRandom.seeded = true;
}

namespace {

uint64_t RunSeed() { return HostGetOptions().seed; }

}  // namespace

const ClockDevice kSystemClock = {SDL_GetTicks, SDL_Delay, SDL_GetPerformanceCounter};
const ClockDevice kVirtualClock = {HostClockMs, HostAdvanceClock, RunSeed};

// The millisecond clock, Sleep and the game's one random generator.
#include <SDL.h>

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
  uint64_t seed = HostIsHeadless() ? HostGetOptions().seed : SDL_GetPerformanceCounter();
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

uint32_t TimeNowMs() { return HostIsHeadless() ? HostClockMs() : SDL_GetTicks(); }

void Sleep(uint32_t milliseconds) {
  if (HostIsHeadless())
    HostAdvanceClock(milliseconds);
  else
    SDL_Delay(milliseconds);
}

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

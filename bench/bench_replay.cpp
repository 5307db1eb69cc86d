// Replays: what a recording adds to a play pass (one packed pass, a check every 40 passes with the
// bullet pool full) and what keeping and reading a replay costs (the longest kept replay).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "play/bullet_pool.h"
#include "data/pass_input.h"
#include "data/replay_file.h"
#include "replay/replay_flow.h"
#include "replay/state_image.h"

namespace {

std::vector<uint8_t> LongestKeptReplay() {
  std::ifstream in(MIRUBANE_REPLAY_DIR "/long-stage17.mrp", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The mouse moving and a key changing every pass: a busy pass.
void BM_ReplayPackPass(benchmark::State& state) {
  std::vector<uint8_t> room(1 << 20);
  PassPacker packer(room.data(), room.size());
  PassInput pass;
  int i = 0;
  for (auto _ : state) {
    pass.mouseX = (i * 37) % 1024;
    pass.mouseY = 753;
    pass.SetKey(0x2C, i % 2);
    if (!packer.Append(pass)) {
      packer = PassPacker(room.data(), room.size());
      packer.Append(pass);
    }
    ++i;
  }
}
BENCHMARK(BM_ReplayPackPass);

// The check of every 40th pass, with every bullet slot in use (the most it can hash).
void BM_ReplayCheckFullPool(benchmark::State& state) {
  for (int e = 0; e < kBulletSlots; ++e) Bullets.BulletKind[e] = BulletPlain;
  for (auto _ : state) benchmark::DoNotOptimize(HashGameState(1, kReplayFormatVersion));
  for (int e = 0; e < kBulletSlots; ++e) Bullets.BulletKind[e] = BulletFree;
}
BENCHMARK(BM_ReplayCheckFullPool)->Unit(benchmark::kMillisecond);

// The same with the pool free, as at a play's start.
void BM_ReplayCheckFreePool(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(HashGameState(1, kReplayFormatVersion));
}
BENCHMARK(BM_ReplayCheckFreePool)->Unit(benchmark::kMillisecond);

// Reading the longest kept replay whole (decompression, the start state, every pass, the checks).
void BM_ReplayLoadLongest(benchmark::State& state) {
  const std::vector<uint8_t> bytes = LongestKeptReplay();
  for (auto _ : state) {
    LoadedReplay replay;
    if (LoadReplayBytes(bytes.data(), bytes.size(), replay) != ReplayReadError::None)
      state.SkipWithError("the kept replay does not load");
  }
}
BENCHMARK(BM_ReplayLoadLongest)->Unit(benchmark::kMillisecond);

// Writing it again: the start state's sections and the compression at the play's end.
void BM_ReplayEncodeLongest(benchmark::State& state) {
  const std::vector<uint8_t> bytes = LongestKeptReplay();
  ReplayData replay;
  if (DecodeReplay(bytes.data(), bytes.size(), replay) != ReplayReadError::None) {
    state.SkipWithError("the kept replay does not decode");
    return;
  }
  for (auto _ : state) {
    std::vector<uint8_t> out;
    EncodeReplay(replay, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ReplayEncodeLongest)->Unit(benchmark::kMillisecond);

}  // namespace

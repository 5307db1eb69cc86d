// The bullet pass: motion, hit test and removal over the pool (nothing rasterised), and a busy
// frame's bullets drawn by the software renderer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../tests/support_png.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "play/play_state.h"
#include "core/assets.h"
#include "shell/game_reset.h"

namespace {

namespace fs = std::filesystem;

void Configure(bool noDraw) {
  HostOptions options;
  options.headless = true;
  options.noDraw = noDraw;
  HostConfigure(options);
  ResetGameState();
  Play.BarX = 432;
  Play.BarY = 753;  // below every bullet: each one is tested and none hits
  Play.RecoveryTimer = 80;
  for (int& timer : Emitters.EmitterTimer) timer = 100;
}

// `count` kind-1 bullets spread evenly over the pool, inside the field (x 100..800, y 100..650),
// with speed 0.25..1 and a heading of their own: a hundred passes cannot move one out of bounds.
void FillPool(int count) {
  for (int entry = 0; entry < kBulletSlots; ++entry) Bullets.BulletKind[entry] = BulletFree;
  if (count <= 0) return;
  unsigned seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  const int stride = kBulletSlots / count;
  for (int entry = 0; entry < stride * count; entry += stride) {
    PutBullet(entry, BulletPlain, static_cast<int>(next() % 25), 100.0f + next() % 700,
              100.0f + next() % 550, 0.25f + (next() % 76) / 100.0f, 8.0f,
              (next() % 6283) / 1000.0f);
  }
}

// The game folder's first bullet picture, or a 16 x 16 test picture written for the occasion.
// Returns the folder to run in (empty when neither is there).
std::string PictureFolder() {
  const fs::path game = MIRUBANE_GAME_FOLDER;
  if (fs::exists(game / "image/StageBack/Danmaku/Danmaku001.png")) return game.string();
  const fs::path folder = fs::temp_directory_path() / ("mirubane-bench-" + std::to_string(getpid()));
  fs::create_directories(folder / "image/StageBack/Danmaku");
  if (!WriteTestPng((folder / "image/StageBack/Danmaku/Danmaku001.png").string(), 16)) return "";
  return folder.string();
}

// Every bullet image is that one picture, loaded through the kit (only decoded under noDraw).
// Runs in the picture's folder and goes back to the start folder at the end.
class BulletPictures {
 public:
  bool Start(benchmark::State& state, bool noDraw) {
    const std::string folder = PictureFolder();
    char here[4096];
    if (folder.empty() || !getcwd(here, sizeof here) || chdir(folder.c_str()) != 0) {
      state.SkipWithError("no bullet picture");
      return false;
    }
    startDir_ = here;
    Configure(noDraw);
    if (!noDraw) {
      if (PlatformInit() != 0) {
        state.SkipWithError("the kit did not start");
        return false;
      }
      started_ = true;
    }
    picture_ = GfxLoadImage("image/StageBack/Danmaku/Danmaku001.png", 0);
    for (int& image : Assets.ImgBullet) image = picture_;
    if (picture_ < 0) state.SkipWithError("the bullet picture did not load");
    return picture_ >= 0;
  }
  ~BulletPictures() {
    if (started_) PlatformShutdown();
    if (!startDir_.empty() && chdir(startDir_.c_str()) != 0) std::perror("chdir");
  }
  int picture() const { return picture_; }

 private:
  std::string startDir_;
  bool started_ = false;
  int picture_ = -1;
};

void IgnoreFrame(const FrameRecord&, void*) {}

// Passes over the pool with `count` live bullets. `traced` opens a headless pass before each, in
// which the kit records every draw in the frame's trace for a listener, as mirubane-run --trace
// does.
void RunPasses(benchmark::State& state, int count, bool traced) {
  int passes = 0;
  if (traced) HostSetFrameEnd(IgnoreFrame, nullptr);
  FillPool(count);
  for (auto _ : state) {
    if (++passes % 100 == 0) {
      state.PauseTiming();
      FillPool(count);
      state.ResumeTiming();
    }
    if (traced) GfxClear();
    UpdateBullets();
  }
  HostFlushFrame();
  HostSetFrameEnd(nullptr, nullptr);
  state.counters["bullets"] = count;
}

void NotRasterised(benchmark::State& state, int count, bool traced) {
  BulletPictures pictures;
  if (pictures.Start(state, true)) RunPasses(state, count, traced);
}

void BM_BulletPassFull(benchmark::State& state) { NotRasterised(state, kBulletSlots, false); }
void BM_BulletPassTenth(benchmark::State& state) { NotRasterised(state, kBulletSlots / 10, false); }
void BM_BulletPassEmpty(benchmark::State& state) { NotRasterised(state, 0, false); }
void BM_BulletPassFullTraced(benchmark::State& state) { NotRasterised(state, kBulletSlots, true); }
BENCHMARK(BM_BulletPassFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletPassTenth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletPassEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletPassFullTraced)->Unit(benchmark::kMillisecond);

// A busy frame's bullets: 2000 plain kind-1 bullets spread over the field, moved and drawn by the
// software renderer.
void BM_BulletPassDrawn2000(benchmark::State& state) {
  BulletPictures pictures;
  if (pictures.Start(state, false)) RunPasses(state, 2000, false);
}
BENCHMARK(BM_BulletPassDrawn2000)->Unit(benchmark::kMillisecond);

// 2000 draws of the picture through one kit call, spread over the field.
template <typename Draw>
void Draw2000(benchmark::State& state, Draw draw) {
  BulletPictures pictures;
  if (!pictures.Start(state, false)) return;
  for (auto _ : state)
    for (int i = 0; i < 2000; ++i)
      draw(40.0f + (i * 37) % 760, 40.0f + (i * 53) % 700, i, pictures.picture());
}

// A plain copy placed by its corner, and one placed by its centre at angle 0 and scale 1 (which
// the kit turns into the same copy); turned copies are what beams and kinds 4 and 5 cost.
void BM_Draw2000ByCorner(benchmark::State& state) {
  Draw2000(state, [](float x, float y, int, int picture) {
    GfxDrawImageF(x - 8.0f, y - 8.0f, picture, 1);
  });
}
void BM_Draw2000Centred(benchmark::State& state) {
  Draw2000(state, [](float x, float y, int, int picture) {
    GfxDrawImageRotatedF(x, y, 1.0, 0.0, picture, 1, 0);
  });
}
void BM_Draw2000Turned(benchmark::State& state) {
  Draw2000(state, [](float x, float y, int i, int picture) {
    GfxDrawImageRotatedF(x, y, 0.5, i * 0.01, picture, 1, 0);
  });
}
BENCHMARK(BM_Draw2000ByCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2000Centred)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2000Turned)->Unit(benchmark::kMillisecond);

}  // namespace

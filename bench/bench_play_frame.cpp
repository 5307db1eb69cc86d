// Whole play frames in the game folder with every asset loaded: the worst case without
// rasterising (500 balls x 30 sub-steps on a full board, the bullet pool full, the bomb's blast),
// and a busy frame drawn by the software renderer (full board, 100 balls, 2000 bullets, the HUD
// and the backdrops). Every iteration starts from the same world, restored outside the timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/balls.h"
#include "play/bomb.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "shell/game_main.h"
#include "core/shell_state.h"

namespace {

constexpr int kStageIndex = 45;  // stage 46: the last group's 3D backdrop, the light on

struct World {
  int balls;
  int bullets;   // spread evenly over the pool, x 100..800
  int bulletsY;  // y 100..bulletsY
  bool bomb;     // the bomb's blast: every bullet swept after the bullet pass
};
// Every bullet is hit-tested in full: none comes near enough to the bar (at 753) to hit it, not
// even a beam (reaching 328 from its centre), so the bar stays open for the whole pass.
constexpr World kWorstCase = {kBallSlots, kBulletSlots, 400, true};
constexpr World kBusy = {100, 2000, 650, false};

// The state a play frame reads and writes, copied once the world is laid out.
struct Snapshot {
  ShellState shell;
  PlayStateRecord play;
  BallSlots balls;
  BoardCells board;
  BulletPoolArrays bullets;
  BulletHeadings headings;
  EmitterCells emitters;
  LaserRecord laser;
  BombRecord bomb;
  SaveRecordLayout save;
  StageRecordLayout stage;
};
Snapshot gSnapshot;  // megabytes: static, not on the stack

void Take() {
  gSnapshot = {Shell, Play, Balls, Board, Bullets, Headings, Emitters, Laser, Bomb, SaveRecord,
               StageRecord};
}

void Restore() {
  Shell = gSnapshot.shell;
  Play = gSnapshot.play;
  Balls = gSnapshot.balls;
  Board = gSnapshot.board;
  std::memcpy(&Bullets, &gSnapshot.bullets, sizeof Bullets);
  std::memcpy(&Headings, &gSnapshot.headings, sizeof Headings);
  Emitters = gSnapshot.emitters;
  Laser = gSnapshot.laser;
  Bomb = gSnapshot.bomb;
  SaveRecord = gSnapshot.save;
  StageRecord = gSnapshot.stage;
}

// Starts the game headless in the game folder and lays out a running play of `world`. The blocks
// are of the first ten kinds, some unbreakable; the bar sits on its home row.
bool StartWorld(benchmark::State& state, const World& world, bool noDraw) {
  if (chdir(MIRUBANE_GAME_FOLDER) != 0) {
    state.SkipWithError("no game folder");
    return false;
  }
  HostOptions options;
  options.headless = true;
  options.noDraw = noDraw;
  HostConfigure(options);
  if (GameStartUp() != 0) {
    state.SkipWithError("start-up failed");
    return false;
  }
  std::mt19937 layout(3);
  for (int32_t& kind : StageRecord.Grid) kind = static_cast<int32_t>(layout() % 10);
  StageRecord.BarHalfWidth = 60;
  StageRecord.BallSteps = 30;
  Shell.Scene = ScenePlay;
  Shell.FadeState = 0;
  Shell.FadeLevel = 0;
  Shell.StageIndex = kStageIndex;
  Shell.FilePlayFlag = 1;  // the stage is the one laid out here, not read from System
  LightEnable(Shell.DirectionalLight, 1);
  EnterPlay();
  Play.BarX = 432;
  Play.BarY = BarHomeY;
  for (int i = 0; i < world.balls; ++i)
    PutBallInPlay(i, 45.0f + layout() % 775, 45.0f + layout() % 700, layout() % 8);
  // Round bullets: pictures 0..14 (24 x 24 and 48 x 48); 15..23 are the beams' 650 x 90.
  constexpr int kRoundBulletImages = 15;
  const int stride = kBulletSlots / world.bullets;
  for (int n = 0; n < world.bullets; ++n) {
    const int kind = world.bullets == kBulletSlots ? 1 + n % kLastBulletKind : BulletPlain;
    PutBullet(n * stride, kind, static_cast<int>(layout() % kRoundBulletImages),
              100.0f + layout() % 700, 100.0f + layout() % (world.bulletsY - 100),
              0.25f + (layout() % 76) / 100.0f, 8.0f, (layout() % 6283) / 1000.0f);
    Bullets.BulletScale[n * stride] = 1.0f;  // beams at their full 650 x 90
  }
  if (world.bomb) {
    Play.BombState = 2;
    Bomb.BombTimer = 10;
    Bomb.BombBannerY = 200;
  }
  Take();
  return true;
}

void RunFrames(benchmark::State& state, void (*frame)()) {
  for (auto _ : state) {
    state.PauseTiming();
    Restore();
    state.ResumeTiming();
    frame();
  }
  state.counters["ballsInPlay"] = Play.BallsOnScreen;
  state.counters["barHit"] = Play.BarHitState;
  state.counters["bombState"] = Play.BombState;
  PlatformShutdown();
}

void WholePass() { RunPass(); }
void SceneWithNearbyCells() { RunPlayScene(CollideBallWithBlocks); }
void SceneWithAllCells() { RunPlayScene(CollideBallWithBlocksAllCells); }

// The whole main-loop pass of the worst case, nothing rasterised.
void BM_PlayPassWorstCase(benchmark::State& state) {
  if (StartWorld(state, kWorstCase, true)) RunFrames(state, WholePass);
}
BENCHMARK(BM_PlayPassWorstCase)->Unit(benchmark::kMillisecond);

// The play scene's frame of the worst case with each block test of the balls.
void BM_PlaySceneWorstCase(benchmark::State& state, void (*frame)()) {
  if (StartWorld(state, kWorstCase, true)) RunFrames(state, frame);
}
BENCHMARK_CAPTURE(BM_PlaySceneWorstCase, NearbyCells, SceneWithNearbyCells)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlaySceneWorstCase, AllCells, SceneWithAllCells)
    ->Unit(benchmark::kMillisecond);

// The whole pass of a busy frame, drawn by the software renderer.
void BM_PlayPassBusyDrawn(benchmark::State& state) {
  if (StartWorld(state, kBusy, false)) RunFrames(state, WholePass);
}
BENCHMARK(BM_PlayPassBusyDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

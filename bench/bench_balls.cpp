// One worst-case frame of the balls: 500 balls making 30 sub-steps each on a board whose 550 cells
// all hold blocks, with the nearby-cell block test and with the literal scan of every cell.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "platform/host.h"
#include "play/balls.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "shell/game_reset.h"
#include "core/shell_state.h"

namespace {

// Unbreakable blocks turn intact again after every frame, so the board stays full; the stage is
// over, so the floor is closed and no ball is ever lost.
void SetUpWorstCase() {
  HostOptions options;
  options.headless = true;
  options.noDraw = true;
  HostConfigure(options);
  ResetGameState();
  ApplySaveDefaults();
  std::mt19937 layout(3);
  for (int32_t& kind : StageRecord.Grid) kind = static_cast<int32_t>(layout() % 10);
  StageRecord.BarHalfWidth = 60;
  StageRecord.BallSteps = 30;
  Shell.FilePlayFlag = 1;
  EnterPlay();
  Play.EndState = 2;
  for (int i = 0; i < kBallSlots; ++i)
    PutBallInPlay(i, 45.0f + layout() % 775, 45.0f + layout() % 700, layout() % 8);
}

void BM_BallsFrame(benchmark::State& state, BallBlockTest test) {
  SetUpWorstCase();
  for (auto _ : state) UpdateBalls(test);
  benchmark::DoNotOptimize(Balls.BallX[0]);
  state.counters["ballsInPlay"] = Play.BallsOnScreen;
}
BENCHMARK_CAPTURE(BM_BallsFrame, NearbyCells, CollideBallWithBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BallsFrame, AllCells, CollideBallWithBlocksAllCells)
    ->Unit(benchmark::kMillisecond);

}  // namespace

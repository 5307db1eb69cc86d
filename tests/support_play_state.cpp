/*
 * Sets the game up in this process for play tests, writing the stage and board globals directly
 * instead of going through files.
 */
#include "support_host.h"
#include "support_play_state.h"

#include <algorithm>
#include <iterator>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "platform/host.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "shell/game_reset.h"
#include "core/shell_state.h"

void PlayInProcess::StartEmptyPlay(int ballSteps, uint32_t seed) {
  HostOptions options;
  options.headless = true;
  options.noDraw = true;
  options.seed = seed;
  HostConfigure(options);
  ResetGameState();
  ApplySaveDefaults();
  std::fill(std::begin(StageRecord.Grid), std::end(StageRecord.Grid), -1);
  StageRecord.BarHalfWidth = 60;
  StageRecord.BallSteps = ballSteps;
  Shell.Scene = ScenePlay;
  Shell.FilePlayFlag = 1;  // the stage is already in the record: the entry reads no file
  EnterPlay();
  // Cleared after the entry, so the flag does not carry over into later entries.
  Shell.FilePlayFlag = 0;
}

// Writes the same kind to both the stage record and the live board cell, so the two agree.
void PlayInProcess::TouchBlock(int column, int row, int kind) {
  StageRecord.Grid[Cell(column, row)] = kind;
  Board.CellState[Cell(column, row)] = kind;
}

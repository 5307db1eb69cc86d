// The bullet pool (200 slots per cell, entry = cell * 200 + slot) and the per-cell emitter state.
#pragma once

#include "data/stage_record.h"

constexpr int kBulletSlotsPerCell = 200;
constexpr int kBulletSlots = kGridCells * kBulletSlotsPerCell;  // 110000

// Lifetime: the whole run. Only BulletKind is reset at stage entry; the other fields keep stale
// values until a pattern writes them.
struct BulletPoolArrays {
  float BulletX[kBulletSlots];
  float BulletY[kBulletSlots];
  int BulletKind[kBulletSlots];  // 0 free, -1 emitter template, 1..8 motion kinds
  int BulletImage[kBulletSlots];
  float BulletSize[kBulletSlots];  // hit radius; opacity for kind 4
  float BulletAngle[kBulletSlots];
  float BulletSpeed[kBulletSlots];
  float BulletScale[kBulletSlots];
  int CellTurnCounted[kGridCells];
};

// Lifetime: the whole run. The stage entry resets all but EmitterTimer.
struct EmitterCells {
  int PatternState[kGridCells];  // 0 idle, 1..10 the emitter mode running at the cell
  int EmitterTimer[kGridCells];
  float EmitterShots[kGridCells];
  float EmitterSweep[kGridCells];
  float EmitterAim[kGridCells];
};

extern BulletPoolArrays Bullets;
extern EmitterCells Emitters;

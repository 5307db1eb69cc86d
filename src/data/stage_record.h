// One stage: 553 little-endian 32-bit integers that are also the stage file (.bdst).
#pragma once

#include <cstdint>

constexpr int kGridColumns = 25;
constexpr int kGridRows = 22;
constexpr int kGridCells = kGridColumns * kGridRows;

// Lifetime: the whole run. Holds the stage last loaded, cleared or edited. Field order is the
// file format: do not reorder.
struct StageRecordLayout {
  int32_t Grid[kGridCells];  // block kind per cell (column * 22 + row), -1 = empty
  int32_t BarHalfWidth;
  int32_t BallSteps;
  int32_t StageMark;         // kUserStageMark or kBuiltInStageMark
};
static_assert(sizeof(StageRecordLayout) == 2212, "the stage record is 553 32-bit integers");

extern StageRecordLayout StageRecord;

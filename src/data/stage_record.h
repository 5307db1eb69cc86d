// One stage: 553 little-endian 32-bit integers that are also the stage file (.bdst).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kGridColumns = 25;
constexpr int kGridRows = 22;
constexpr int kGridCells = kGridColumns * kGridRows;
constexpr int kStageFileBytes = 2212;

// Lifetime: the whole run. Holds the stage last loaded, cleared or edited. Field order is the
// file format: do not reorder.
struct StageRecordLayout {
  int32_t Grid[kGridCells];  // block kind per cell (column * 22 + row), -1 = empty
  int32_t BarHalfWidth;
  int32_t BallSteps;
  int32_t StageMark;         // kUserStageMark or kBuiltInStageMark
};
static_assert(sizeof(StageRecordLayout) == kStageFileBytes, "the stage record is 553 32-bit integers");

extern StageRecordLayout StageRecord;

// The stage as the file's bytes and back. Reading needs the whole record: with fewer than
// kStageFileBytes bytes it returns false and leaves `stage` untouched; bytes past the record are
// ignored.
void StageToBytes(const StageRecordLayout& stage, uint8_t bytes[kStageFileBytes]);
bool StageFromBytes(const uint8_t* bytes, size_t count, StageRecordLayout& stage);

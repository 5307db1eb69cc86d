// One stage: 553 little-endian 32-bit integers that are also the stage file (.bdst).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kGridColumns = 25;
constexpr int kGridRows = 22;
constexpr int kGridCells = kGridColumns * kGridRows;
constexpr int kStageFileBytes = 2212;
// Grid values 0..kLastBlockKind name a block kind; -1 is an empty cell.
constexpr int kLastBlockKind = 299;
// The ranges of the stage settings: the editor's buttons, the play's items and the stage entry
// keep them within these.
constexpr int kMinBarHalfWidth = 10, kMaxBarHalfWidth = 400;
constexpr int kMinBallSteps = 1, kMaxBallSteps = 30;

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

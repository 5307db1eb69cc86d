/*
 * Copies a stage to and from the file's byte layout: the 550 grid cells in their memory order,
 * then bar half-width, ball steps and mark, each as a little-endian 32-bit word.
 */
#include "data/stage_record.h"

#include "data/little_endian.h"

StageRecordLayout StageRecord;

namespace {

// Offsets 2200, 2204 and 2208; the mark's word ends at byte 2212, the end of the record.
constexpr size_t kBarOffset = 4 * kGridCells;
constexpr size_t kStepsOffset = kBarOffset + 4;
constexpr size_t kMarkOffset = kStepsOffset + 4;

}  // namespace

void StageToBytes(const StageRecordLayout& stage, uint8_t bytes[kStageFileBytes]) {
  for (int i = 0; i < kGridCells; ++i) WriteLe32(bytes + 4 * i, stage.Grid[i]);
  WriteLe32(bytes + kBarOffset, stage.BarHalfWidth);
  WriteLe32(bytes + kStepsOffset, stage.BallSteps);
  WriteLe32(bytes + kMarkOffset, stage.StageMark);
}

bool StageFromBytes(const uint8_t* bytes, size_t count, StageRecordLayout& stage) {
  if (count < static_cast<size_t>(kStageFileBytes)) return false;
  for (int i = 0; i < kGridCells; ++i) stage.Grid[i] = ReadLe32(bytes + 4 * i);
  stage.BarHalfWidth = ReadLe32(bytes + kBarOffset);
  stage.BallSteps = ReadLe32(bytes + kStepsOffset);
  stage.StageMark = ReadLe32(bytes + kMarkOffset);
  return true;
}

/*
 * Reads stage files into StageRecord. ReadStageFile loads the whole record into a local buffer,
 * turns it into little-endian words and copies them into StageRecord only after the size and the
 * last-word mark both check out. LoadStageForPlay maps the current StageIndex to a built-in or
 * quest file name and sends the program to the error scene when either step fails.
 */
#include "play/stage_for_play.h"

#include <cstdio>

#include "data/stage_record.h"
#include "play/stage_marks_pending.h"
#include "shell/shell_state.h"

namespace {

// The record is read as this many 32-bit words, and the mark is the last of them.
constexpr int kStageWords = sizeof(StageRecordLayout) / 4;

int32_t LittleEndianWord(const unsigned char* b) {
  // Built byte by byte, so the word is the same on any host byte order.
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 |
                              static_cast<uint32_t>(b[3]) << 24);
}

// The file of a built-in or quest stage index, or false when the index names no file.
bool BuiltInStagePath(int index, char (&path)[64]) {
  // Index 0 gives System001 and 49 gives System050; 500 gives Program001 and 549 gives Program050.
  if (index >= 0 && index <= 49)
    std::snprintf(path, sizeof path, "System/System%03d.bdst", index + 1);
  else if (index >= 500 && index <= 549)
    std::snprintf(path, sizeof path, "System/Program%03d.bdst", index - 499);
  else
    return false;
  return true;
}

}  // namespace

bool ReadStageFile(const char* path, int32_t mark) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  unsigned char bytes[sizeof(StageRecordLayout)];
  size_t count = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  // A file shorter than the record fails here, and any bytes past the record are never read.
  if (count != sizeof bytes) return false;
  int32_t words[kStageWords];
  for (int i = 0; i < kStageWords; ++i) words[i] = LittleEndianWord(bytes + 4 * i);
  // The mark is checked before anything is copied, so a rejected file leaves StageRecord
  // untouched.
  if (words[kStageWords - 1] != mark) return false;
  for (int i = 0; i < kGridCells; ++i) StageRecord.Grid[i] = words[i];
  StageRecord.BarHalfWidth = words[kGridCells];
  StageRecord.BallSteps = words[kGridCells + 1];
  StageRecord.StageMark = words[kGridCells + 2];
  return true;
}

void LoadStageForPlay() {
  char path[64];
  // Indices 50 to 499 and from 550 up name no file, so they also reach the error scene.
  if (!BuiltInStagePath(Shell.StageIndex, path) || !ReadStageFile(path, kBuiltInStageMark))
    Shell.Scene = SceneError;
}

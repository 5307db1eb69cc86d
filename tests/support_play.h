// Plays small stages written by the test through mirubane-run: a stage grid builder, stage and
// save files, and the frame numbers of a direct play.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/save_record.h"
#include "data/stage_marks.h"
#include "support_run.h"

// A direct play fades out for 26 passes, switches on pass 26 and runs the entry on passes 27..52
// (the fade-in); play proper, with launches allowed, starts on pass 53.
constexpr int kFirstPlayFrame = 53;


struct TestStage {
  std::vector<int32_t> grid = std::vector<int32_t>(550, -1);
  int32_t barHalfWidth = 60;
  int32_t ballSteps = 1;
  TestStage& Set(int column, int row, int kind) {
    grid[column * 22 + row] = kind;
    return *this;
  }
  // The 2212 bytes of the stage file, little-endian, ending in `mark`.
  std::string Bytes(int32_t mark = kUserStageMark) const;
};

struct PlaySetup {
  explicit PlaySetup(TestStage s = TestStage()) : stage(std::move(s)) {}
  TestStage stage;
  std::function<void(SaveRecordLayout&)> save;  // none: no save file (the defaults)
  int builtInIndex = -1;  // -1: play the stage as a player's file; else as this built-in index
  bool tracePlay = true;
  std::vector<std::string> extraArgs;
};

// Runs a direct play of the setup's stage in a fresh folder without assets.
GameRun RunPlay(const PlaySetup& setup, int frames, const std::string& script);

// Ball `n` of those in play in a trace frame.
inline const Json& Ball(const Json& frame, size_t n = 0) { return frame["balls"][n]; }
// The number of a frame's play field, and of the first frame (from `from`) where `test` holds.
int PlayField(const Json& frame, const char* field);
int FirstFrame(const GameRun& run, int from, const std::function<bool(const Json&)>& test);

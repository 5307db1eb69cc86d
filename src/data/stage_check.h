// Checks for the stages shipped with the game: which blocks a ball can ever reach, and whether a
// stage file is a sound built-in stage (size, mark, kinds, settings, every block that must go for
// the clear reachable).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/stage_record.h"

// Marks every cell a ball can get to. Balls come from the open strip below the grid, which joins
// all columns, so every cell of the bottom row that does not stop balls is reached; from there the
// flood runs through 4-adjacent cells. Empty cells and arrows (which turn balls but let them
// through) pass balls on; a breakable or item block is reached when a reached cell touches it, and
// then breaks and passes them on too.
void FindReachableCells(const StageRecordLayout& stage, bool reached[kGridCells]);

// Whether every block that must go for the clear can be reached.
bool StageClearable(const StageRecordLayout& stage);

// Marks the cells where a ball can end up but from which it can never come back down to the bar:
// such a ball flies for good, and once the stock is spent the play can neither be won nor lost.
// Judged on the stage with every breakable and item block gone, so only unbreakable blocks, ball
// sources and arrows shape it. An arrow turns every ball heading against it, so no ball passes an
// arrow cell (or leaves one) in the direction opposite to the arrow.
void FindTrapCells(const StageRecordLayout& stage, bool trapped[kGridCells]);

// What the stage check finds in a cell, most serious first: a value that never counts as cleared
// (kinds without behaviour stay once touched; values outside the block kinds are never destroyed), a block that must go but no ball reaches, and a cell a ball never comes back from.
enum StageFinding : uint8_t {
  FindingNone = 0,
  FindingNeverClears = 1,
  FindingUnreachable = 2,
  FindingTrap = 3,
};

struct StageFindings {
  uint8_t Cell[kGridCells];  // a StageFinding per cell
  int NeverClears = 0, Unreachable = 0, Traps = 0;
  int BlocksToClear = 0;     // cells that hold something the clear needs gone
};

// The check of a stage the player builds, without allocating: per cell what is wrong, and counts.
void FindStageFaults(const StageRecordLayout& stage, StageFindings& findings);
// A stage no play can clear: some cell never counts as cleared or is never reached.
inline bool StageUnclearable(const StageFindings& findings) {
  return findings.NeverClears > 0 || findings.Unreachable > 0;
}

// What is wrong with a built-in stage file, one message per fault; empty when it is sound. A sound
// file is exactly one stage record long, carries the built-in mark, holds only empty cells and
// kinds with behaviour (the others could never be cleared), has the bar half-width 10..400 and the
// ball steps 1..30 that the editor offers, lets balls reach every block that must go and every item
// (an item no ball can reach is dead weight in a stage we ship), and has no trap cells.
std::vector<std::string> BuiltInStageFaults(const uint8_t* bytes, size_t count);

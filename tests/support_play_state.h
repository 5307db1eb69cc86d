// In-process play tests: a clean play of an empty stage, headless, with nothing drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

class PlayInProcess : public ::testing::Test {
 protected:
  void SetUp() override { StartEmptyPlay(1); }
  // Resets the whole game, then enters a play of an empty stage with `ballSteps` (as a built-in
  // stage, without reading a file), with the save record's defaults.
  static void StartEmptyPlay(int ballSteps, uint32_t seed = 1);
  // Puts a block of `kind` at (column, row) and marks it as touched by a ball.
  static void TouchBlock(int column, int row, int kind);
  static int Cell(int column, int row) { return column * 22 + row; }
};

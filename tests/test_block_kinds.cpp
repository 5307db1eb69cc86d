// The block kind table against the decisions it replaces, as they were written in play, the stage
// check and the picture generator: every kind -1..300 and values far outside give the same answers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "data/block_kinds.h"

namespace {

// board.cpp
bool OldCountsAsClear(int kind) {
  return kind == -1 || (kind >= 0 && kind <= 9) || (kind >= 78 && kind <= 93);
}

struct OldRow {
  int first, last, score, experience;
  bool counted;
  BlockEffect effect;
  int pattern;
  bool adds;
  int base;
  BlockFate fate;
};
using E = BlockEffect;
using F = BlockFate;
constexpr int NP = -1;
const OldRow kOldTable[] = {
    {0, 9, 0, 0, true, E::BallSound, NP, false, 0, F::IntactAgain},
    {10, 19, 200, 1, true, E::None, 0, true, -10, F::Destroyed},
    {20, 24, 300, 1, true, E::None, 1, true, -10, F::Destroyed},
    {25, 28, 1000, 2, true, E::None, 2, true, -25, F::Destroyed},
    {29, 29, 1000, 2, true, E::None, 2, false, 7, F::Destroyed},
    {30, 34, 400, 2, true, E::None, 3, true, -30, F::Destroyed},
    {35, 35, 400, 3, true, E::None, 4, false, 1, F::Emitting},
    {36, 36, 600, 3, true, E::None, 5, false, 7, F::Emitting},
    {37, 37, 1400, 4, true, E::None, 6, false, 6, F::Emitting},
    {38, 38, 500, 2, true, E::None, 7, false, 7, F::Emitting},
    {39, 39, 1300, 2, true, E::None, 8, false, 8, F::Emitting},
    {40, 40, 1200, 2, true, E::None, 9, false, 0, F::Emitting},
    {41, 45, 1200, 8, true, E::None, 10, true, -37, F::Destroyed},
    {46, 49, 1800, 8, true, E::None, 11, true, -46, F::Destroyed},
    {50, 50, 1000, 3, true, E::None, 12, false, 0, F::Destroyed},
    {51, 51, 1000, 3, true, E::None, 12, false, 1, F::Destroyed},
    {52, 77, 1000, 2, true, E::None, 12, true, -50, F::Destroyed},
    {78, 78, 50, 1, true, E::ExtraBall, NP, false, 0, F::Destroyed},
    {79, 79, 50, 0, false, E::BallSource, NP, false, 0, F::IntactAgain},
    {80, 80, 50, 1, true, E::Heart, NP, false, 0, F::Destroyed},
    {81, 81, 50, 1, true, E::Star, NP, false, 0, F::Destroyed},
    {82, 82, 5000, 1, true, E::RapidLaunch, NP, false, 0, F::Destroyed},
    {83, 83, 50, 1, true, E::Bomb, NP, false, 0, F::Destroyed},
    {84, 84, 50, 1, true, E::Widen, NP, false, 0, F::Destroyed},
    {85, 85, 50, 1, true, E::Narrow, NP, false, 0, F::Destroyed},
    {86, 86, 50, 1, true, E::SpeedUp, NP, false, 0, F::Destroyed},
    {87, 87, 50, 1, true, E::SlowDown, NP, false, 0, F::Destroyed},
    {88, 88, 50, 1, true, E::Piercing, NP, false, 0, F::Destroyed},
    {89, 89, 50, 1, true, E::Laser, NP, false, 0, F::Destroyed},
    {94, 102, 900, 2, true, E::None, 14, true, -94, F::Destroyed},
    {103, 103, 4500, 2, true, E::None, 15, false, 22, F::Destroyed},
    {104, 112, 3200, 3, true, E::None, 16, true, -89, F::Emitting},
    {113, 113, 1200, 4, true, E::None, 17, false, 28, F::Destroyed},
    {114, 116, 1800, 3, true, E::None, 18, true, -114, F::Emitting},
    {117, 119, 1800, 3, true, E::None, 19, true, -114, F::Emitting},
    {120, 123, 1800, 3, true, E::None, 20, true, -115, F::Emitting},
};
const OldRow* OldFindKindRow(int kind) {
  for (const OldRow& row : kOldTable)
    if (kind >= row.first && kind <= row.last) return &row;
  return nullptr;
}

// stage_check.cpp
bool OldMustGo(int32_t kind) { return (kind >= 10 && kind <= 77) || (kind >= 94 && kind <= 299); }
bool OldIsItem(int32_t kind) { return kind == 78 || (kind >= 80 && kind <= 89); }
bool OldStopsBalls(int32_t kind) {
  return (kind >= 0 && kind <= 9) || kind == 79 || kind < -1 || kind > 299;
}
bool OldNeverClears(int kind) { return kind < -1 || kind > 123; }
int OldArrowAgainst(int way) {
  constexpr int kArrowAgainst[] = {93, 91, 90, 92};  // up, down, left, right
  return kArrowAgainst[way];
}

// pictures_blocks.cpp: the icon (in TileIcon order) and bullet of a pattern tile, and whether
// it carries the emitting ring.
TileIcon OldIconOf(int kind) {
  using I = TileIcon;
  if (kind <= 19) return I::Dot;
  if (kind <= 24) return I::BigDot;
  if (kind <= 29) return I::Ring;
  if (kind <= 34) return I::Stream;
  if (kind <= 40) return I::Spiral;
  if (kind <= 45) return I::Walls;
  if (kind <= 49) return I::Cross;
  if (kind <= 77) return I::Shape;
  if (kind <= 102) return I::Fountain;
  if (kind == 103) return I::Star8;
  if (kind <= 112) return I::Beam;
  if (kind == 113) return I::Special;
  if (kind <= 116) return I::Rings;
  if (kind <= 119) return I::Turn;
  if (kind <= 123) return I::Whirl;
  return I::None;
}
int OldBulletOf(int kind) {
  if (kind <= 24) return kind - 10;
  if (kind <= 28) return kind - 25;
  if (kind == 29) return 7;
  if (kind <= 34) return kind - 30;
  static const int kEmitters[6] = {1, 7, 6, 7, 8, 0};
  if (kind <= 40) return kEmitters[kind - 35];
  if (kind <= 45) return kind - 37;
  if (kind <= 49) return kind - 46;
  if (kind <= 77) return kind - 50;
  if (kind <= 102) return kind - 94;
  if (kind <= 112) return kind - 104;
  if (kind <= 116) return kind - 114;
  if (kind <= 119) return kind - 114;
  if (kind <= 123) return kind - 115;
  return 8;
}
bool OldRing(int kind) {
  return ((kind >= 35 && kind <= 40) || (kind >= 104 && kind <= 112) || kind >= 114) && kind <= 123;
}
int Colour(int bullet) { return ((bullet % 10) + 10) % 10; }

std::vector<int32_t> Values() {
  std::vector<int32_t> values = {INT_MIN, -1000000, -300, -2, 301, 5000, INT_MAX};
  for (int32_t v = -1; v <= 300; ++v) values.push_back(v);
  return values;
}

TEST(BlockKinds, GiveTheAnswersOfTheDecisionsTheyReplace) {
  for (int32_t value : Values()) {
    SCOPED_TRACE(value);
    EXPECT_EQ(KindCountsAsClear(value), OldCountsAsClear(value));
    EXPECT_EQ(KindMustGo(value), OldMustGo(value));
    EXPECT_EQ(KindIsItem(value), OldIsItem(value));
    EXPECT_EQ(KindStopsBalls(value), OldStopsBalls(value));
    EXPECT_EQ(KindNeverClears(value), OldNeverClears(value));
    const bool oldArrow = value >= 90 && value <= 93;
    EXPECT_EQ(KindArrow(value) != ArrowWay::None, oldArrow);
    if (oldArrow) {
      EXPECT_EQ(static_cast<int>(KindArrow(value)), value - 90);
    }

    const BlockKindRow* row = FindBlockKind(value);
    EXPECT_EQ(row != nullptr, value >= 0 && value <= 299);
    if (!row) continue;
    EXPECT_LE(row->first, value);
    EXPECT_GE(row->last, value);
    const OldRow* old = OldFindKindRow(value);
    if (old) {
      EXPECT_EQ(row->score, old->score);
      EXPECT_EQ(row->experience, old->experience);
      EXPECT_EQ(row->counted, old->counted);
      EXPECT_EQ(row->effect, old->effect);
      EXPECT_EQ(row->pattern, old->pattern);
      if (old->pattern != NP) {
        EXPECT_EQ(PatternArgument(*row, value), old->base + (old->adds ? value : 0));
      }
      EXPECT_EQ(row->fate, old->fate);
    } else {
      // no row: a touch leaves the cell marked for good
      EXPECT_EQ(row->fate, BlockFate::Stays);
    }
    const bool pictured = value >= 10 && !(value >= 78 && value <= 93);
    EXPECT_EQ(row->family == BlockFamily::Unbreakable, value <= 9);
    EXPECT_EQ(row->family == BlockFamily::Item || row->family == BlockFamily::BallSource,
              value >= 78 && value <= 89);
    if (pictured) {
      EXPECT_EQ(row->icon, OldIconOf(value));
      if (row->icon != TileIcon::None && row->icon != TileIcon::Special) {
        EXPECT_EQ(Colour(IconBullet(*row, value)), Colour(OldBulletOf(value)));
      }
      EXPECT_EQ(row->fate == BlockFate::Emitting, OldRing(value));
    }
  }
  for (int way = 0; way < 4; ++way) {
    constexpr ArrowWay kAgainst[] = {ArrowWay::Down, ArrowWay::Up, ArrowWay::Right,
                                     ArrowWay::Left};
    EXPECT_EQ(KindArrow(OldArrowAgainst(way)), kAgainst[way]);
  }
}

}  // namespace

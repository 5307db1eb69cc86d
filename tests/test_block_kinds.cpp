// The block kind table: the families sit at the kind numbers stage files hold, values outside the
// kinds get the answers play and the stage check rely on, and the family answers agree with each
// other for every kind.
#include <gtest/gtest.h>

#include <climits>

#include "data/block_kinds.h"

namespace {

// Stage files and replays store kind numbers: moving a family to other numbers changes every stage
// that holds it.
TEST(BlockKinds, FamiliesSitAtTheKindNumbersStageFilesHold) {
  using K = BlockFamily;
  struct Run {
    int first, last;
    BlockFamily family;
  };
  const Run runs[] = {{0, 9, K::Unbreakable}, {10, 77, K::Pattern},   {78, 78, K::Item},
                      {79, 79, K::BallSource}, {80, 89, K::Item},      {90, 93, K::Arrow},
                      {94, 123, K::Pattern},   {124, 299, K::NoBehaviour}};
  for (const Run& run : runs)
    for (int kind = run.first; kind <= run.last; ++kind)
      EXPECT_EQ(FindBlockKind(kind)->family, run.family) << "kind " << kind;
  const ArrowWay ways[] = {ArrowWay::Right, ArrowWay::Up, ArrowWay::Left, ArrowWay::Down};
  for (int arrow = 0; arrow < 4; ++arrow) EXPECT_EQ(KindArrow(90 + arrow), ways[arrow]);
}

// An empty cell passes balls and counts as cleared; a value no kind has (a damaged or hand-made
// stage file) has no row, stops balls and never clears.
TEST(BlockKinds, ValuesOutsideTheKindsHaveNoRow) {
  struct Case {
    int32_t value;
    bool empty;
  };
  const Case cases[] = {{-1, true},      {-2, false},  {INT_MIN, false},
                        {300, false},    {5000, false}, {INT_MAX, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FindBlockKind(c.value), nullptr);
    EXPECT_EQ(KindArrow(c.value), ArrowWay::None);
    EXPECT_FALSE(KindMustGo(c.value));
    EXPECT_FALSE(KindIsItem(c.value));
    EXPECT_EQ(KindCountsAsClear(c.value), c.empty);
    EXPECT_EQ(KindStopsBalls(c.value), !c.empty);
    EXPECT_EQ(KindNeverClears(c.value), !c.empty);
  }
}

// The play's clear count and the stage check judge every kind alike: a kind counts as cleared
// exactly when it need not go; what stops balls or is an item counts as cleared; what never
// clears must go; and a kind that must go but can clear leaves the grid once touched.
TEST(BlockKinds, EveryKindEitherCountsAsClearedOrMustGo) {
  for (int kind = 0; kind <= kLastBlockKind; ++kind) {
    SCOPED_TRACE(kind);
    const BlockKindRow& row = *FindBlockKind(kind);
    EXPECT_LE(row.first, kind);
    EXPECT_GE(row.last, kind);
    EXPECT_NE(KindCountsAsClear(kind), KindMustGo(kind));
    if (KindStopsBalls(kind) || KindIsItem(kind)) {
      EXPECT_TRUE(KindCountsAsClear(kind));
    }
    if (KindNeverClears(kind)) {
      EXPECT_TRUE(KindMustGo(kind));
    }
    if (KindMustGo(kind) && !KindNeverClears(kind)) {
      EXPECT_TRUE(row.fate == BlockFate::Destroyed || row.fate == BlockFate::Emitting);
    }
  }
}

}  // namespace

/*
 * Builds the block-kind table and the per-kind indexes drawn from it, and answers the family
 * questions for any grid value. kRows lists ranges of kinds. Two compile-time checks refuse rows
 * that skip, overlap or reorder kinds, or that contradict their family. IndexRows and IndexArrows
 * then spread each range over one slot per kind, so FindBlockKind and KindArrow need a single
 * array load. The Kind* predicates go through FindBlockKind, treating -1 as the empty cell and a
 * null row as a value no kind has.
 */
#include "data/block_kinds.h"

namespace {

using K = BlockFamily;
using E = BlockEffect;
using F = BlockFate;
using A = ArrowWay;
using I = TileIcon;
// N marks the rows that fire no pattern; RowFitsItsFamily tells pattern rows from the others by
// comparing against kNoPattern.
constexpr int8_t N = kNoPattern;
// PatternArgument and IconBullet add the kind only for Plus rows: kind 12 in row 10..19 gets
// argument -10 + 12 = 2, while kind 29 keeps its fixed 7.
constexpr bool Plus = true, Fixed = false;  // argument and icon bullet: base + kind, or as given

// The columns in BlockKindRow's order: first and last kind, family, score, experience, counted,
// effect, pattern, argument, whether the argument and icon bullet add the kind (Plus) or not
// (Fixed), fate, arrow way, icon, icon bullet. The icon bullets differ from the arguments where the
// tile shows another colour than the pattern fires: the beam star 103 wears pink, the beams
// 104..112 the round bullet of their beam's colour.
constexpr BlockKindRow kRows[] = {
    // clang-format off
    {  0,   9, K::Unbreakable,    0, 0, true,  E::BallSound,    N,    0, Fixed, F::IntactAgain, A::None,  I::None,         0},
    { 10,  19, K::Pattern,      200, 1, true,  E::None,         0,  -10, Plus,  F::Destroyed,   A::None,  I::Dot,        -10},
    { 20,  24, K::Pattern,      300, 1, true,  E::None,         1,  -10, Plus,  F::Destroyed,   A::None,  I::BigDot,     -10},
    { 25,  28, K::Pattern,     1000, 2, true,  E::None,         2,  -25, Plus,  F::Destroyed,   A::None,  I::Ring,       -25},
    { 29,  29, K::Pattern,     1000, 2, true,  E::None,         2,    7, Fixed, F::Destroyed,   A::None,  I::Ring,         7},
    { 30,  34, K::Pattern,      400, 2, true,  E::None,         3,  -30, Plus,  F::Destroyed,   A::None,  I::Stream,     -30},
    { 35,  35, K::Pattern,      400, 3, true,  E::None,         4,    1, Fixed, F::Emitting,    A::None,  I::Spiral,       1},
    { 36,  36, K::Pattern,      600, 3, true,  E::None,         5,    7, Fixed, F::Emitting,    A::None,  I::Spiral,       7},
    { 37,  37, K::Pattern,     1400, 4, true,  E::None,         6,    6, Fixed, F::Emitting,    A::None,  I::Spiral,       6},
    { 38,  38, K::Pattern,      500, 2, true,  E::None,         7,    7, Fixed, F::Emitting,    A::None,  I::Spiral,       7},
    { 39,  39, K::Pattern,     1300, 2, true,  E::None,         8,    8, Fixed, F::Emitting,    A::None,  I::Spiral,       8},
    { 40,  40, K::Pattern,     1200, 2, true,  E::None,         9,    0, Fixed, F::Emitting,    A::None,  I::Spiral,       0},
    { 41,  45, K::Pattern,     1200, 8, true,  E::None,        10,  -37, Plus,  F::Destroyed,   A::None,  I::Walls,      -37},
    { 46,  49, K::Pattern,     1800, 8, true,  E::None,        11,  -46, Plus,  F::Destroyed,   A::None,  I::Cross,      -46},
    { 50,  50, K::Pattern,     1000, 3, true,  E::None,        12,    0, Fixed, F::Destroyed,   A::None,  I::Shape,        0},
    { 51,  51, K::Pattern,     1000, 3, true,  E::None,        12,    1, Fixed, F::Destroyed,   A::None,  I::Shape,        1},
    { 52,  77, K::Pattern,     1000, 2, true,  E::None,        12,  -50, Plus,  F::Destroyed,   A::None,  I::Shape,      -50},
    { 78,  78, K::Item,          50, 1, true,  E::ExtraBall,    N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 79,  79, K::BallSource,    50, 0, false, E::BallSource,   N,    0, Fixed, F::IntactAgain, A::None,  I::None,         0},
    { 80,  80, K::Item,          50, 1, true,  E::Heart,        N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 81,  81, K::Item,          50, 1, true,  E::Star,         N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 82,  82, K::Item,        5000, 1, true,  E::RapidLaunch,  N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 83,  83, K::Item,          50, 1, true,  E::Bomb,         N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 84,  84, K::Item,          50, 1, true,  E::Widen,        N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 85,  85, K::Item,          50, 1, true,  E::Narrow,       N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 86,  86, K::Item,          50, 1, true,  E::SpeedUp,      N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 87,  87, K::Item,          50, 1, true,  E::SlowDown,     N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 88,  88, K::Item,          50, 1, true,  E::Piercing,     N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 89,  89, K::Item,          50, 1, true,  E::Laser,        N,    0, Fixed, F::Destroyed,   A::None,  I::None,         0},
    { 90,  90, K::Arrow,          0, 0, false, E::None,         N,    0, Fixed, F::Stays,       A::Right, I::None,         0},
    { 91,  91, K::Arrow,          0, 0, false, E::None,         N,    0, Fixed, F::Stays,       A::Up,    I::None,         0},
    { 92,  92, K::Arrow,          0, 0, false, E::None,         N,    0, Fixed, F::Stays,       A::Left,  I::None,         0},
    { 93,  93, K::Arrow,          0, 0, false, E::None,         N,    0, Fixed, F::Stays,       A::Down,  I::None,         0},
    { 94, 102, K::Pattern,      900, 2, true,  E::None,        14,  -94, Plus,  F::Destroyed,   A::None,  I::Fountain,   -94},
    {103, 103, K::Pattern,     4500, 2, true,  E::None,        15,   22, Fixed, F::Destroyed,   A::None,  I::Star8,        9},
    {104, 112, K::Pattern,     3200, 3, true,  E::None,        16,  -89, Plus,  F::Emitting,    A::None,  I::Beam,      -104},
    {113, 113, K::Pattern,     1200, 4, true,  E::None,        17,   28, Fixed, F::Destroyed,   A::None,  I::Special,     28},
    {114, 116, K::Pattern,     1800, 3, true,  E::None,        18, -114, Plus,  F::Emitting,    A::None,  I::Rings,     -114},
    {117, 119, K::Pattern,     1800, 3, true,  E::None,        19, -114, Plus,  F::Emitting,    A::None,  I::Turn,      -114},
    {120, 123, K::Pattern,     1800, 3, true,  E::None,        20, -115, Plus,  F::Emitting,    A::None,  I::Whirl,     -115},
    {124, 299, K::NoBehaviour,    0, 0, false, E::None,         N,    0, Fixed, F::Stays,       A::None,  I::None,         0},
    // clang-format on
};

// The rows run in kind order from 0 to kLastBlockKind, each kind in exactly one.
constexpr bool CoverEveryKindOnce() {
  // next is the kind the coming row must start at: after row 0..9 it is 10, so a row starting at 9
  // (overlap) or 11 (gap) fails, as does a row whose last is below its first.
  int next = 0;
  for (const BlockKindRow& row : kRows) {
    if (row.first != next || row.last < row.first) return false;
    next = row.last + 1;
  }
  // After the last row, 124..299, next is 300, so the check holds only when kLastBlockKind is the
  // last row's last kind.
  return next == kLastBlockKind + 1;
}
// Because this holds, IndexRows fills every slot, and FindBlockKind returns a row for every value
// in 0..kLastBlockKind.
static_assert(CoverEveryKindOnce(), "every kind 0..kLastBlockKind needs exactly one row, in order");

// What each family's rows must say, so that no row contradicts its family: pattern blocks must go,
// so they leave once touched; items break; unbreakable blocks and ball sources stay; arrows and
// kinds without behaviour stay touched and pay nothing.
constexpr bool RowFitsItsFamily(const BlockKindRow& row) {
  // A row is plain when it fires nothing, points nowhere and shows no icon; items, unbreakable
  // blocks, ball sources and no-behaviour kinds must all be plain.
  const bool fires = row.pattern != kNoPattern;
  const bool isArrow = row.arrow != ArrowWay::None;
  const bool plain = !fires && !isArrow && row.icon == I::None;
  // Only arrows and no-behaviour kinds must pay nothing; an item or a ball source may score
  // without being counted.
  const bool paysNothing = row.score == 0 && row.experience == 0 && !row.counted;
  // Every family has its case, so the final false is reached only for a family value outside the
  // enum.
  switch (row.family) {
    case K::Pattern:
      // A pattern block acts only through its pattern, so it carries no effect, and its fate must
      // be one of the two that remove it.
      return fires && !isArrow && row.icon != I::None && row.effect == E::None &&
             (row.fate == F::Destroyed || row.fate == F::Emitting);
    case K::Item:
      return plain && row.effect != E::None && row.fate == F::Destroyed;
    case K::Unbreakable:
    case K::BallSource:
      // Both families keep the block and need an effect: the unbreakable row's bounce sound, the
      // ball source's ball.
      return plain && row.effect != E::None && row.fate == F::IntactAgain;
    case K::Arrow:
      return !fires && isArrow && row.icon == I::None && row.effect == E::None &&
             row.fate == F::Stays && paysNothing;
    case K::NoBehaviour:
      return plain && row.effect == E::None && row.fate == F::Stays && paysNothing;
  }
  return false;
}
// Checks every row; a single mismatch fails the static_assert below.
constexpr bool EveryRowFitsItsFamily() {
  for (const BlockKindRow& row : kRows)
    if (!RowFitsItsFamily(row)) return false;
  return true;
}
static_assert(EveryRowFitsItsFamily(), "a row contradicts its family");

// Runs at compile time; each slot points into kRows, which lives for the whole program, so the
// pointers never dangle.
constexpr block_kinds_detail::RowIndex IndexRows() {
  block_kinds_detail::RowIndex rows{};
  for (const BlockKindRow& row : kRows)
    for (int kind = row.first; kind <= row.last; ++kind) rows[kind] = &row;
  return rows;
}

// The arrow ways get their own array, so KindArrow, asked on every ball's block test, reads the
// way without going through a row pointer.
constexpr block_kinds_detail::ArrowIndex IndexArrows() {
  block_kinds_detail::ArrowIndex arrows{};
  for (const BlockKindRow& row : kRows)
    for (int kind = row.first; kind <= row.last; ++kind) arrows[kind] = row.arrow;
  return arrows;
}

}  // namespace

// Defines the constants the header declares extern; constexpr makes them constant-initialized,
// ready before any code reads them.
constexpr block_kinds_detail::RowIndex block_kinds_detail::kRowOfKind = IndexRows();
constexpr block_kinds_detail::ArrowIndex block_kinds_detail::kArrowOfKind = IndexArrows();

// The empty cell (-1) counts as cleared; any other value without a row gives false, because the
// null row fails the test.
bool KindCountsAsClear(int32_t value) {
  if (value == -1) return true;
  const BlockKindRow* row = FindBlockKind(value);
  return row && row->family != K::Pattern && row->family != K::NoBehaviour;
}

// Unlike KindCountsAsClear, both -1 and values without a row give false here.
bool KindMustGo(int32_t value) {
  const BlockKindRow* row = FindBlockKind(value);
  return row && (row->family == K::Pattern || row->family == K::NoBehaviour);
}

bool KindIsItem(int32_t value) {
  const BlockKindRow* row = FindBlockKind(value);
  return row && row->family == K::Item;
}

// A value with no row stops balls, so a damaged cell acts as a wall, while the empty cell lets
// balls pass.
bool KindStopsBalls(int32_t value) {
  if (value == -1) return false;
  const BlockKindRow* row = FindBlockKind(value);
  return !row || row->family == K::Unbreakable || row->family == K::BallSource;
}

// A value with no row is treated like a kind without behaviour; the empty cell is excluded first,
// since a null row would otherwise answer true.
bool KindNeverClears(int32_t value) {
  if (value == -1) return false;
  const BlockKindRow* row = FindBlockKind(value);
  return !row || row->family == K::NoBehaviour;
}

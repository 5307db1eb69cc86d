// The block kinds in one table: a row per range of kinds says what a block of those kinds is and
// does. A kind is a grid value 0..kLastBlockKind and also its tile in the block sheet. Play (what a
// touch does, how arrows turn balls, which cells count as cleared), the stage check, the editor's
// legend and the generator's block sheet read it here; nothing else decides what a kind does by its
// number.
//
// Adding a kind, say 124 firing a new pattern 21:
//  1. block_kinds.cpp: its row, cut out of the row that held the kind (124..299 have no behaviour).
//     The family decides the clear, the items and which cells stop balls; the row gives score,
//     experience, count, effect, pattern and argument, fate and the tile's icon and icon bullet.
//     The rows must run in kind order and cover every kind once: the build refuses them otherwise.
//  2. src/play/patterns.cpp: the new pattern in StartBlockPattern, and its number in patterns.h's
//     list (an emitting one also needs its entry in kEmitterStarts and its mode in emitters.cpp).
//  3. content/texts/editor.txt and editor.en.txt: the kind's legend line, a [kind 124] entry cut
//     out of the entry that held it (the texts' loader reports an entry whose kinds differ).
//  4. Only for a new icon: its TileIcon below, and its colour and drawing in
//     tools/mirubane-gen/pictures_blocks.cpp. A row naming an existing icon needs nothing there.
//  5. For the player to place it: a quest reward that unlocks it (src/quests/quest_table.cpp);
//     the editor's palette offers kinds 0..143.
//  6. Tests: the kind's case in tests/test_play_board.cpp's kind table test, and its family in
//     tests/test_block_kinds.cpp, which holds the families to the kind numbers stage files store.
// The next build draws the block sheet anew; the tile, the stage check and the legend's check follow
// the row.
#pragma once

#include <array>
#include <cstdint>

#include "data/stage_record.h"

// What a block of the kind is; the family alone decides the clear and which cells stop balls.
enum class BlockFamily : uint8_t {
  Unbreakable,  // never breaks, balls bounce off; counts as cleared and stops balls
  Pattern,      // breaks and fires a bullet pattern; must go for the clear
  Item,         // breaks with an effect on the play; counts as cleared
  BallSource,   // puts a ball into play when touched in its phase, never breaks; counts as
                // cleared and stops balls
  Arrow,        // turns every ball that touches it the way it points and lets it through; never
                // touched, counts as cleared
  NoBehaviour,  // a touch marks it for good, so it never goes: a stage holding one never clears
};

// What resolving a touch does besides score, experience and pattern.
enum class BlockEffect : uint8_t {
  None,
  BallSound,    // the bounce sound
  ExtraBall,    // a ball at the block
  BallSource,   // a ball at the block, silently
  Heart,        // a life
  Star,         // power mode 1
  RapidLaunch,  // power mode 2
  Bomb,
  Widen,        // the bar
  Narrow,
  SpeedUp,      // the balls' sub-steps
  SlowDown,
  Piercing,     // power mode 3
  Laser,
};

// What becomes of the block once its touch is resolved.
enum class BlockFate : uint8_t {
  Destroyed,    // it shrinks away
  Emitting,     // stays touched while its pattern runs; the pattern's end destroys it
  IntactAgain,  // balls bounce off it again
  Stays,        // the touch marks it for good (arrows are never touched)
};

// The way an arrow points and turns balls; the arrows' kinds run in this order.
enum class ArrowWay : int8_t { None = -1, Right, Up, Left, Down };

// A pattern block's tile: its icon, which also picks the tile's colour (one colour per icon).
enum class TileIcon : uint8_t {
  None,
  Dot,
  BigDot,
  Ring,
  Stream,
  Spiral,
  Walls,
  Cross,
  Shape,
  Fountain,
  Star8,
  Beam,
  Special,
  Rings,
  Turn,
  Whirl,
};

constexpr int kNoPattern = -1;
// From this kind on, a touched block resolves only while no pattern runs at its cell.
constexpr int kFirstKindWaitingForPattern = 35;

struct BlockKindRow {
  int16_t first, last;  // the kinds of the row
  BlockFamily family;
  int32_t score, experience;  // paid when a touch resolves
  bool counted;               // a resolved touch adds 1 to the save's BrokenByKind
  BlockEffect effect;
  int8_t pattern;      // the pattern StartBlockPattern starts, or kNoPattern
  int16_t argument;    // the pattern's argument: a bullet picture, or a shape file's number
  bool addsKind;       // the argument and the icon bullet are counted from the kind: base + kind
  BlockFate fate;
  ArrowWay arrow;      // arrows only
  TileIcon icon;       // pattern blocks only
  int16_t iconBullet;  // the bullet picture whose colour the icon wears, taken modulo 10
};

namespace block_kinds_detail {
// Every kind's row and arrow way, so that a lookup is one load rather than a search.
using RowIndex = std::array<const BlockKindRow*, kLastBlockKind + 1>;
using ArrowIndex = std::array<ArrowWay, kLastBlockKind + 1>;
extern const RowIndex kRowOfKind;
extern const ArrowIndex kArrowOfKind;
}  // namespace block_kinds_detail

// The row of grid value `value`, or nullptr outside 0..kLastBlockKind (an empty cell, or a value
// no kind has, which only a damaged or hand-made stage file holds).
inline const BlockKindRow* FindBlockKind(int32_t value) {
  return value >= 0 && value <= kLastBlockKind ? block_kinds_detail::kRowOfKind[value] : nullptr;
}

// The pattern argument and the icon bullet of `kind` in its row.
inline int PatternArgument(const BlockKindRow& row, int kind) {
  return row.argument + (row.addsKind ? kind : 0);
}
inline int IconBullet(const BlockKindRow& row, int kind) {
  return row.iconBullet + (row.addsKind ? kind : 0);
}

// The way the arrow at grid value `value` points, or ArrowWay::None (every ball's block test
// asks).
inline ArrowWay KindArrow(int32_t value) {
  return value >= 0 && value <= kLastBlockKind ? block_kinds_detail::kArrowOfKind[value]
                                                : ArrowWay::None;
}

// The families' answers for any grid value, values outside the kinds included.
// An empty cell and the families that never go (unbreakable, items, ball sources, arrows).
bool KindCountsAsClear(int32_t value);
// Pattern blocks and kinds without behaviour: the stage counts as cleared once they are gone.
bool KindMustGo(int32_t value);
// Items: broken by a touch, not needed for the clear.
bool KindIsItem(int32_t value);
// Cells no ball ever passes: unbreakable blocks, ball sources, which a touch never destroys, and
// values outside -1..kLastBlockKind.
bool KindStopsBalls(int32_t value);
// Values that never count as cleared however the play goes: kinds without behaviour and values
// outside -1..kLastBlockKind.
bool KindNeverClears(int32_t value);

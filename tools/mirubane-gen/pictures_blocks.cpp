// The block sheet Block.png: 300 tiles of 32 x 32, 10 across, tile = block kind. Each tile is
// drawn from its kind's row in the block kind table (src/data/block_kinds.h): unbreakable blocks
// are riveted grey metal, items and ball sources light capsules with the icon of their effect,
// arrows dark plates with a white arrow the way they point, pattern blocks the colour of their
// icon's family and that icon in the colour of their icon bullet. The tiles carry no kind number:
// the editor writes it over its palette and grid.
#include <cmath>
#include <string>

#include "bullet_colours.h"
#include "data/block_kinds.h"
#include "jobs.h"
#include "style.h"

namespace gen {

namespace {

// The tile edge in pixels: a 320 x 960 sheet holds 10 columns and 30 rows, 300 tiles.
constexpr int kTile = 32;
constexpr float kPi = 3.14159265f;

using E = BlockEffect;
using I = TileIcon;

// A pattern family's colour, one per icon.
Rgba FamilyColour(TileIcon icon) {
  switch (icon) {
    case I::Dot: return Opaque(196, 66, 58);
    case I::BigDot: return Opaque(226, 126, 46);
    case I::Ring: return Opaque(206, 170, 52);
    case I::Stream: return Opaque(124, 164, 56);
    case I::Spiral: return Opaque(44, 150, 150);
    case I::Walls: return Opaque(64, 104, 204);
    case I::Cross: return Opaque(104, 76, 196);
    case I::Shape: return Opaque(164, 64, 164);
    case I::Fountain: return Opaque(52, 160, 214);
    case I::Star8: return Opaque(214, 84, 144);
    case I::Beam: return Opaque(190, 70, 120);
    case I::Special: return Opaque(60, 60, 70);
    case I::Rings: return Opaque(150, 190, 50);
    case I::Turn: return Opaque(40, 180, 130);
    case I::Whirl: return Opaque(200, 40, 70);
    case I::None: break;
  }
  // TileIcon::None falls through to ink.
  return pal::kInk;
}

// Kinds without behaviour: muted colours cycling through the hues from the first of them.
Rgba MutedColour(int kind, int first) {
  // The hue steps 37 degrees per kind from `first`, and h is that hue in sixths of the wheel.
  // Example: kind - first = 3 gives 111, so h = 1.85.
  const float h = float((kind - first) * 37 % 360) / 60.0f;
  // This is the full-saturation HSV ramp. With h = 1.85 it gives x = 1 - |1.85 - 1| = 0.15, and
  // the h < 2 branch yields r = 0.15, g = 1.
  const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  if (h < 1) { r = 1; g = x; } else if (h < 2) { r = x; g = 1; } else if (h < 3) { g = 1; b = x; }
  else if (h < 4) { g = x; b = 1; } else if (h < 5) { r = x; b = 1; } else { r = 1; b = x; }
  // (kind / 7) % 3 picks a shade of 0.45, 0.575 or 0.7, so kinds seven apart also differ in
  // brightness.
  const float shade = 0.45f + 0.25f * float((kind / 7) % 3) / 2.0f;
  // Each channel stays between 60 and 60 + 150 * shade, at most 165, which keeps the colours
  // muted.
  return Opaque(int(60 + 150 * r * shade), int(60 + 150 * g * shade), int(60 + 150 * b * shade));
}

// A bevelled block face in the given colour.
void BlockFace(Canvas& c, float x, float y, Rgba base) {
  // The layers go back to front: an ink outline, a bevel lit at the top and dark at the bottom, an
  // inner face, then a faint highlight line.
  FillRoundRect(c, x + 0.5f, y + 0.5f, x + 31.5f, y + 31.5f, 4, pal::kInk);
  FillRoundRect(c, x + 1.5f, y + 1.5f, x + 30.5f, y + 30.5f, 3, Vertical(y, Shade(base, 1.35f), y + 32, Shade(base, 0.7f)));
  FillRoundRect(c, x + 4, y + 4, x + 28, y + 28, 2, Vertical(y + 4, Shade(base, 1.1f), y + 28, Shade(base, 0.85f)));
  DrawLine(c, Vec2{x + 5, y + 3}, Vec2{x + 27, y + 3}, 1.2f, WithAlpha(pal::kWhite, 110));
}

void Dot(Canvas& c, float x, float y, float r, Rgba col) {
  // An ink disc 1.2 px wider goes under the dot as its outline. The gradient centre sits up-left
  // for a highlight.
  FillCircle(c, x, y, r + 1.2f, pal::kInk);
  FillCircle(c, x, y, r, Radial(x - r / 3, y - r / 3, r * 1.5f, Shade(col, 1.6f), col));
}

void DrawIcon(Canvas& c, float cx, float cy, TileIcon icon, Rgba col) {
  switch (icon) {
    case I::None: break;
    case I::Dot: Dot(c, cx, cy, 4, col); break;
    case I::BigDot: Dot(c, cx, cy, 7, col); break;
    case I::Ring:
      for (int i = 0; i < 8; ++i) {
        // Eight dots every 45 degrees on radius 8.
        const float a = float(i) * kPi / 4;
        Dot(c, cx + std::cos(a) * 8, cy + std::sin(a) * 8, 2.2f, col);
      }
      break;
    case I::Stream:
      // Four dots step up and right, growing from radius 1.6 to 3.1.
      for (int i = 0; i < 4; ++i) Dot(c, cx - 8 + 5.5f * float(i), cy + 6 - 4.0f * float(i), 1.6f + 0.5f * float(i), col);
      break;
    case I::Spiral:
      for (int i = 0; i < 10; ++i) {
        // Each dot turns 0.75 rad and moves out 0.9 px, so ten dots wind from radius 2 to 10.1
        // over 6.75 rad.
        const float a = float(i) * 0.75f, r = 2.0f + float(i) * 0.9f;
        Dot(c, cx + std::cos(a) * r, cy + std::sin(a) * r, 1.3f + float(i) * 0.08f, col);
      }
      break;
    case I::Walls:
      for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 2;
        const float dx = std::cos(a), dy = std::sin(a);
        // The ink line is longer and wider than the coloured one drawn over it, which leaves an
        // outline. The four spokes end on the ring at radius 11.
        DrawLine(c, Vec2{cx + dx * 11, cy + dy * 11}, Vec2{cx + dx * 4, cy + dy * 4}, 2.4f, pal::kInk);
        DrawLine(c, Vec2{cx + dx * 11, cy + dy * 11}, Vec2{cx + dx * 5, cy + dy * 5}, 1.4f, col);
      }
      FillRing(c, cx, cy, 11, 1.2f, col);
      break;
    case I::Cross:
      // Both ink strokes come before both coloured ones, so neither colour stroke is covered by
      // the other's outline.
      DrawLine(c, Vec2{cx - 8, cy - 8}, Vec2{cx + 8, cy + 8}, 4.5f, pal::kInk);
      DrawLine(c, Vec2{cx - 8, cy + 8}, Vec2{cx + 8, cy - 8}, 4.5f, pal::kInk);
      DrawLine(c, Vec2{cx - 8, cy - 8}, Vec2{cx + 8, cy + 8}, 2.5f, col);
      DrawLine(c, Vec2{cx - 8, cy + 8}, Vec2{cx + 8, cy - 8}, 2.5f, col);
      break;
    case I::Shape: {
      const auto star = StarPoints(cx, cy, 9, 4, 5);
      FillPolygon(c, star, col);
      StrokePolygon(c, star, 1.2f, pal::kInk);
      break;
    }
    case I::Fountain:
      for (int i = -2; i <= 2; ++i) {
        // Five lines fan from a point below the centre to dots 4 px apart at the top.
        DrawLine(c, Vec2{cx, cy + 9}, Vec2{cx + float(i) * 4, cy - 7}, 1.3f, WithAlpha(col, 200));
        Dot(c, cx + float(i) * 4, cy - 7, 1.8f, col);
      }
      break;
    case I::Star8:
      // Four lines through the centre at 45-degree steps give eight points.
      for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 4;
        DrawLine(c, Vec2{cx - std::cos(a) * 10, cy - std::sin(a) * 10}, Vec2{cx + std::cos(a) * 10, cy + std::sin(a) * 10}, 2.0f, col);
      }
      break;
    case I::Beam:
      // Three passes along one line, at widths 6, 4 and 1.2, draw an ink edge, the colour, and a
      // white core.
      DrawLine(c, Vec2{cx - 10, cy + 7}, Vec2{cx + 10, cy - 7}, 6, pal::kInk);
      DrawLine(c, Vec2{cx - 10, cy + 7}, Vec2{cx + 10, cy - 7}, 4, col);
      DrawLine(c, Vec2{cx - 10, cy + 7}, Vec2{cx + 10, cy - 7}, 1.2f, pal::kWhite);
      break;
    case I::Special:
      for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3;
        // Six dots in BulletColour(0) to BulletColour(5), ignoring col, around a white centre.
        Dot(c, cx + std::cos(a) * 8, cy + std::sin(a) * 8, 2.4f, BulletColour(i));
      }
      Dot(c, cx, cy, 3, pal::kWhite);
      break;
    case I::Rings:
      FillRing(c, cx, cy, 9, 2, col);
      FillRing(c, cx, cy, 4.5f, 2, col);
      break;
    case I::Turn:
      for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3;
        // Each stroke starts at radius 3 and ends at radius 10 turned 0.6 rad further, giving a
        // pinwheel.
        DrawLine(c, Vec2{cx + std::cos(a) * 3, cy + std::sin(a) * 3}, Vec2{cx + std::cos(a + 0.6f) * 10, cy + std::sin(a + 0.6f) * 10}, 1.8f, col);
      }
      break;
    case I::Whirl:
      for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6;
        // Twelve dots at 30-degree steps, with the radius growing 0.6 px per dot from 3 to 9.6.
        Dot(c, cx + std::cos(a) * (3 + i * 0.6f), cy + std::sin(a) * (3 + i * 0.6f), 1.5f, col);
      }
      break;
  }
}

// Unbreakable: riveted steel with ten surface patterns.
void MetalTile(Canvas& c, float x, float y, int kind) {
  // kind % 5 picks one of five greys, and kinds 5 and above are 30 darker. Example: kind 7 gives
  // 120 + 28 - 30 = 118, so the base is (118, 122, 130).
  const int g = 120 + (kind % 5) * 14 - (kind >= 5 ? 30 : 0);
  const Rgba base = Opaque(g, g + 4, g + 12);
  FillRoundRect(c, x + 0.5f, y + 0.5f, x + 31.5f, y + 31.5f, 2, pal::kInk);
  FillRoundRect(c, x + 1.5f, y + 1.5f, x + 30.5f, y + 30.5f, 1.5f, Vertical(y, Shade(base, 1.4f), y + 32, Shade(base, 0.6f)));
  FillRoundRect(c, x + 5, y + 5, x + 27, y + 27, 1, Vertical(y, Shade(base, 0.9f), y + 32, Shade(base, 1.1f)));
  const Rgba line = WithAlpha(Shade(base, 0.55f), 220);
  // kind % 5 selects the surface mark: 0 plain, 1 an X, 2 three horizontal lines, 3 an inset
  // square, 4 three vertical lines.
  switch (kind % 5) {
    case 1: DrawLine(c, Vec2{x + 6, y + 6}, Vec2{x + 26, y + 26}, 2, line); DrawLine(c, Vec2{x + 26, y + 6}, Vec2{x + 6, y + 26}, 2, line); break;
    case 2: for (int i = 0; i < 3; ++i) DrawLine(c, Vec2{x + 7, y + 10 + 6.0f * i}, Vec2{x + 25, y + 10 + 6.0f * i}, 1.5f, line); break;
    case 3: StrokeRoundRect(c, x + 9, y + 9, x + 23, y + 23, 2, 1.5f, line); break;
    case 4: for (int i = 0; i < 3; ++i) DrawLine(c, Vec2{x + 10 + 6.0f * i, y + 7}, Vec2{x + 10 + 6.0f * i, y + 25}, 1.5f, line); break;
    default: break;
  }
  // A rivet in each corner: a dark disc with a small light one offset up-left.
  for (float rx : {x + 4.5f, x + 27.5f}) {
    for (float ry : {y + 4.5f, y + 27.5f}) {
      FillCircle(c, rx, ry, 1.9f, Shade(base, 0.5f));
      FillCircle(c, rx - 0.4f, ry - 0.4f, 1.0f, Shade(base, 1.6f));
    }
  }
}

void Heart(Canvas& c, float cx, float cy, float s, Rgba col) {
  // The heart is the union of two lobe circles and a downward triangle. The box of 2s on each side
  // covers the lobes (about 1.05s across) and the point (1.1s down).
  const Sdf shape = Union(Union(Circle(cx - s * 0.5f, cy - s * 0.2f, s * 0.55f), Circle(cx + s * 0.5f, cy - s * 0.2f, s * 0.55f)),
                          Polygon({{cx - s * 1.02f, cy}, {cx + s * 1.02f, cy}, {cx, cy + s * 1.1f}}));
  // The 2 px stroke of the shape is painted first, so the gradient fill drawn over it leaves only
  // an outer rim of ink.
  Fill(c, Box{int(cx - 2 * s), int(cy - 2 * s), int(cx + 2 * s), int(cy + 2 * s)}, Stroke(shape, 2.0f), pal::kInk);
  Fill(c, Box{int(cx - 2 * s), int(cy - 2 * s), int(cx + 2 * s), int(cy + 2 * s)}, shape, Vertical(cy - s, Shade(col, 1.4f), cy + s, col));
}

void ArrowShape(Canvas& c, float cx, float cy, float dirDeg, float s, Rgba col, float width = 1.0f) {
  const float a = dirDeg * kPi / 180;
  // rot turns arrow-frame coordinates (fx along the arrow, fy across it) by dirDeg and moves them
  // to the centre. With ArrowTile's table, -90 points up.
  auto rot = [&](float fx, float fy) {
    return Vec2{cx + fx * std::cos(a) - fy * std::sin(a), cy + fx * std::sin(a) + fy * std::cos(a)};
  };
  // There are seven points: the tip at s, the head corners at ±0.8s, and a shaft of half-width
  // 0.32s·width back to -s. Example: s 11, width 1 puts the corners at ±8.8 and the shaft edges at
  // ±3.52.
  const std::vector<Vec2> pts = {rot(s, 0), rot(0, -s * 0.8f), rot(0, -s * 0.32f * width), rot(-s, -s * 0.32f * width),
                                 rot(-s, s * 0.32f * width), rot(0, s * 0.32f * width), rot(0, s * 0.8f)};
  FillPolygon(c, pts, col);
  StrokePolygon(c, pts, 1.4f, pal::kInk);
}

// Items: a cream capsule with a coloured icon.
void ItemTile(Canvas& c, float x, float y, const BlockKindRow& row) {
  // Ball sources get a grey ring, and every other item gets gold.
  const Rgba ring = row.family == BlockFamily::BallSource ? Opaque(150, 150, 160) : pal::kGold;
  FillRoundRect(c, x + 0.5f, y + 0.5f, x + 31.5f, y + 31.5f, 9, pal::kInk);
  FillRoundRect(c, x + 1.5f, y + 1.5f, x + 30.5f, y + 30.5f, 8, Vertical(y, pal::kWhite, y + 32, Opaque(226, 210, 196)));
  StrokeRoundRect(c, x + 2.5f, y + 2.5f, x + 29.5f, y + 29.5f, 7, 1.6f, ring);
  // The icon centre sits one pixel above the middle, leaving room below for the FAST and SLOW
  // labels at y + 23.
  const float cx = x + 16, cy = y + 15;
  switch (row.effect) {
    case E::ExtraBall:
      Dot(c, cx - 2, cy + 2, 6, Opaque(120, 170, 255));
      DrawLine(c, Vec2{cx + 6, cy - 9}, Vec2{cx + 6, cy - 1}, 2.4f, pal::kLeaf);
      DrawLine(c, Vec2{cx + 2, cy - 5}, Vec2{cx + 10, cy - 5}, 2.4f, pal::kLeaf);
      break;
    case E::BallSource:
      FillRing(c, cx, cy, 9, 2.5f, Opaque(110, 110, 120));
      for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4;
        DrawLine(c, Vec2{cx + std::cos(a) * 9, cy + std::sin(a) * 9}, Vec2{cx + std::cos(a) * 12, cy + std::sin(a) * 12}, 2.2f, Opaque(110, 110, 120));
      }
      Dot(c, cx, cy, 4.5f, Opaque(120, 170, 255));
      break;
    case E::Heart: Heart(c, cx, cy, 8, Opaque(240, 60, 90)); break;
    case E::Star: {
      const auto star = StarPoints(cx, cy + 1, 11, 5, 5);
      FillPolygon(c, star, Vertical(cy - 10, Opaque(255, 240, 120), cy + 10, pal::kAmber));
      StrokePolygon(c, star, 1.3f, pal::kInk);
      break;
    }
    case E::RapidLaunch:  // two balls and an up arrow
      ArrowShape(c, cx, cy - 2, -90, 8, Opaque(250, 130, 40));
      Dot(c, cx - 7, cy + 8, 3, Opaque(120, 170, 255));
      Dot(c, cx + 7, cy + 8, 3, Opaque(120, 170, 255));
      break;
    case E::Bomb:
      Dot(c, cx - 1, cy + 2, 8, Opaque(60, 56, 70));
      DrawLine(c, Vec2{cx + 4, cy - 5}, Vec2{cx + 8, cy - 9}, 2, pal::kAmber);
      FillCircle(c, cx + 9, cy - 10, 2.5f, pal::kWarn);
      break;
    case E::Widen:
      // Widen places the arrows so they point outward; Narrow swaps the sides so they point
      // inward.
      ArrowShape(c, cx + 6, cy, 0, 6, pal::kLeaf);
      ArrowShape(c, cx - 6, cy, 180, 6, pal::kLeaf);
      break;
    case E::Narrow:
      ArrowShape(c, cx - 6, cy, 0, 6, pal::kWarn);
      ArrowShape(c, cx + 6, cy, 180, 6, pal::kWarn);
      break;
    case E::SpeedUp:     // two forward chevrons
    case E::SlowDown: {  // one chevron and a bar
      const bool fast = row.effect == E::SpeedUp;
      const Rgba col = fast ? Opaque(250, 110, 40) : Opaque(70, 140, 240);
      for (int i = 0; i < (fast ? 2 : 1); ++i) {
        // The fast chevrons sit at cx - 5 and cx + 3. The single slow chevron sits at cx - 3,
        // behind a bar at cx - 8.
        const float ox = cx - 5 + 8.0f * float(i) + (fast ? 0.0f : 2.0f);
        DrawLine(c, Vec2{ox - 4, cy - 8}, Vec2{ox + 4, cy}, 3.5f, col);
        DrawLine(c, Vec2{ox + 4, cy}, Vec2{ox - 4, cy + 8}, 3.5f, col);
      }
      if (!fast) DrawLine(c, Vec2{cx - 8, cy - 8}, Vec2{cx - 8, cy + 8}, 3, col);
      TextStyle t = Body(7, pal::kInk);
      t.outline = 0;
      t.face = Face::Latin;
      DrawText(c, cx, y + 23, fast ? "FAST" : "SLOW", t, Align::Centre);
      break;
    }
    case E::Piercing:  // a ball with an arrow through it
      Dot(c, cx, cy, 6, Opaque(255, 120, 60));
      ArrowShape(c, cx + 2, cy, -45, 11, Opaque(230, 40, 40), 0.6f);
      break;
    case E::Laser:
      // A vertical beam nearly the tile's height, blue at the edges with a white core.
      FillRoundRect(c, cx - 4, y + 4, cx + 4, y + 28, 4, Horizontal(cx - 4, Opaque(120, 220, 255), cx + 4, Opaque(40, 120, 255)));
      FillRoundRect(c, cx - 1.5f, y + 5, cx + 1.5f, y + 27, 1.5f, pal::kWhite);
      break;
    // Other effects leave the capsule without an icon.
    default: break;
  }
}

// Arrows point the way they turn balls.
void ArrowTile(Canvas& c, float x, float y, ArrowWay way) {
  BlockFace(c, x, y, Opaque(40, 50, 96));
  // The table is indexed by ArrowWay's integer value, so that enum must run right, up, left, down.
  const float dir[4] = {0, -90, 180, 90};  // right, up, left, down
  // .at samples the gradient at one point, so the arrow gets a single colour taken near its top.
  ArrowShape(c, x + 16, y + 16, dir[static_cast<int>(way)], 11, Vertical(y + 4, pal::kWhite, y + 28, Opaque(200, 220, 255)).at(x + 16, y + 10));
}

// Pattern blocks in their family's colour with the icon of their pattern in the colour of their
// icon bullet, emitting ones ringed; kinds without behaviour plain.
void PatternTile(Canvas& c, float x, float y, const BlockKindRow& row, int kind) {
  const bool fires = row.family == BlockFamily::Pattern;
  // Only the Pattern family takes the family colour. NoBehaviour kinds get a muted hue counted
  // from their row's `first`.
  BlockFace(c, x, y, fires ? FamilyColour(row.icon) : MutedColour(kind, row.first));
  if (row.fate == BlockFate::Emitting)
    FillRing(c, x + 16, y + 16, 13, 1.2f, WithAlpha(pal::kWhite, 150));
  if (row.icon != I::None) {
    // A translucent ink disc behind the icon keeps it readable on light family colours.
    FillCircle(c, x + 16, y + 16, 10.5f, WithAlpha(pal::kInk, 70));
    // The icon colour comes from the bullet that IconBullet picks for this row and kind, not from
    // the face colour.
    DrawIcon(c, x + 16, y + 16, row.icon, BulletColour(IconBullet(row, kind)));
  }
}

Canvas BlockSheet() {
  Canvas c = Clear(320, 960);
  for (int kind = 0; kind <= kLastBlockKind; ++kind) {
    // Example: kind 23 lands in column 3, row 2, at x = 96, y = 64.
    const float x = float((kind % 10) * kTile), y = float((kind / 10) * kTile);
    // Every kind from 0 to kLastBlockKind must have a row, since the returned pointer is
    // dereferenced directly.
    const BlockKindRow& row = *FindBlockKind(kind);
    switch (row.family) {
      case BlockFamily::Unbreakable: MetalTile(c, x, y, kind); break;
      case BlockFamily::Item:
      case BlockFamily::BallSource: ItemTile(c, x, y, row); break;
      case BlockFamily::Arrow: ArrowTile(c, x, y, row.arrow); break;
      case BlockFamily::Pattern:
      case BlockFamily::NoBehaviour: PatternTile(c, x, y, row, kind); break;
    }
  }
  return c;
}

}  // namespace

// BlockSheet is passed uncalled, paired with the path of the sheet it draws.
void AddBlockPictures(Jobs& jobs) { jobs.pictures.push_back({"image/StageBack/Block.png", BlockSheet}); }

}  // namespace gen

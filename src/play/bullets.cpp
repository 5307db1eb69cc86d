// The bullet pass: every live bullet of the pool, cell by cell and slot by slot, is moved by its
// kind, drawn, hit-tested against the bar's centre and removed once it leaves the bounds.
#include <cmath>
#include <cstring>

#include "platform/kit.h"
#include "play/bullet_draw.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "play/patterns.h"
#include "play/play_state.h"

namespace {

constexpr int kRecoveredTimer = 80;  // below this the bar cannot be hit

// Per-frame turns of kinds 7 and 8 (radians), before and after their cell's turn counter limit.
constexpr float kCurlingTurn = 0.020943952f, kCurlingLateTurn = 0.0052359882f;  // 1.2, 0.3 deg
constexpr float kWhirlingTurn = 0.041887905f, kWhirlingLateTurn = 0.0034906587f;  // 2.4, 0.2 deg
constexpr float kCurlingLimit = 270.0f, kWhirlingLimit = 240.0f;

// The bar's centre as this pass sees it. `open` is true while a bullet can still hit it: no hit is
// in progress, the bar has recovered, and no bullet of this pass has hit it yet.
struct BarTarget {
  float x, y;
  bool open;
};

// Strict: a bullet exactly BulletSize + 2 away misses.
inline bool CircleHits(const BarTarget& bar, float x, float y, float size) {
  const float dx = bar.x - x, dy = bar.y - y, r = size + 2.0f;
  return r * r > dx * dx + dy * dy;
}

// The bar's centre turned into the beam's frame, tested against the beam's 650 x 90 rectangle
// (scaled), edges included.
bool BeamHits(const BarTarget& bar, float x, float y, float angle, float scale) {
  const float dx = bar.x - x, dy = bar.y - y;
  const float d = sqrtf(dx * dx + dy * dy);
  const float halfLength = 650.0f * scale / 2.0f, halfWidth = 90.0f * scale / 2.0f;
  // Beyond the rectangle's half diagonal (with a margin far above the rounding of the turn) the
  // bar cannot be inside: the turn is not worked out.
  if (d > sqrtf(halfLength * halfLength + halfWidth * halfWidth) * 1.0001f + 1.0f) return false;
  float along = 0.0f, across = 0.0f;
  if (d > 0.0f) {
    const float t = atan2f(dy, dx) - angle;
    along = d * cosf(t);
    across = d * sinf(t);
  }
  return -halfLength <= along && along <= halfLength && -halfWidth <= across &&
         across <= halfWidth;
}

inline void HitByCircle(BarTarget& bar, int entry) {
  if (!bar.open || !CircleHits(bar, Bullets.BulletX[entry], Bullets.BulletY[entry],
                               Bullets.BulletSize[entry]))
    return;
  Bullets.BulletKind[entry] = BulletFree;
  Bullets.BulletY[entry] = -100.0f;
  Play.BarHitState = 1;
  bar.open = false;
}

void HitByBeam(BarTarget& bar, int entry) {
  if (!bar.open || !BeamHits(bar, Bullets.BulletX[entry], Bullets.BulletY[entry],
                             Bullets.BulletAngle[entry], Bullets.BulletScale[entry]))
    return;
  Play.BarHitState = 1;
  bar.open = false;
}

// Kinds 7 and 8 turn after drawing, faster until their cell's turn counter reaches its limit;
// the first such bullet of the cell in a pass advances the counter.
void Turn(int cell, int entry, float early, float late, float limit) {
  float& turns = Emitters.EmitterSweep[cell];
  SetBulletAngle(entry, Bullets.BulletAngle[entry] + (turns < limit ? early : late));
  if (Bullets.CellTurnCounted[cell] == 0) {
    Bullets.CellTurnCounted[cell] = 1;
    turns += 1.0f;
  }
}

// The heading's cosine and sine, stored when the angle was written.
struct Heading {
  float cos, sin;
};

// `draw`: false when the draw calls of this pass can have no effect (GfxDrawingActive), so they
// are not made at all.
void MoveDrawAndHit(BarTarget& bar, int cell, int slot, int entry, int kind, bool draw) {
  float& x = Bullets.BulletX[entry];
  float& y = Bullets.BulletY[entry];
  float& v = Bullets.BulletSpeed[entry];
  const float a = Bullets.BulletAngle[entry];
  const int image = Bullets.BulletImage[entry];
  const Heading h = {Headings.Cos[entry], Headings.Sin[entry]};
  switch (kind) {
    case BulletPlain:
      x += h.cos * v;
      y += h.sin * v;
      if (draw) DrawPlainBullet(image, x, y);
      HitByCircle(bar, entry);
      break;
    case BulletRising:
      x += h.cos * v;
      y -= h.sin * v;
      v += 0.01f * v;
      if (draw) DrawPlainBullet(image, x, y);
      HitByCircle(bar, entry);
      break;
    case BulletBeam:
      x += h.cos * v;
      y += h.sin * v;
      if (draw) DrawTurnedBullet(image, x, y, Bullets.BulletScale[entry], a);
      HitByBeam(bar, entry);
      break;
    case BulletSpark: {
      x += h.cos * v;
      y += h.sin * v;
      v -= 0.05f;
      float& opacity = Bullets.BulletSize[entry];
      opacity -= 3.0f;
      if (draw) DrawFadingBullet(image, x, y, a, opacity);
      if (opacity < 0.0f) x = -100.0f;  // faded out: the bounds test removes it
      break;
    }
    case BulletSlowing:
      x += h.cos * v;
      y += h.sin * v;
      if (v > 2.0f) v -= 0.05f;
      if (draw) DrawTurnedBullet(image, x, y, 0.5f, a);
      HitByCircle(bar, entry);
      break;
    case BulletReturning: {
      x += h.cos * v;
      y -= h.sin * v;
      int& timer = Emitters.EmitterTimer[cell];
      if (slot == 0) ++timer;
      if (timer > 50)
        v -= 0.1f;  // no lower limit: it stops and flies back
      else
        v += 0.01f * v;
      if (draw) DrawPlainBullet(image, x, y);
      HitByCircle(bar, entry);
      break;
    }
    case BulletCurling:
    case BulletWhirling:
      x += h.cos * v;
      y += h.sin * v;
      if (draw) DrawPlainBullet(image, x, y);
      if (kind == BulletCurling)
        Turn(cell, entry, kCurlingTurn, kCurlingLateTurn, kCurlingLimit);
      else
        Turn(cell, entry, kWhirlingTurn, kWhirlingLateTurn, kWhirlingLimit);
      HitByCircle(bar, entry);
      break;
  }
  // Written so that a position that is not a number counts as outside.
  if (!(x >= -80.0f && x <= 912.0f && y >= -80.0f && y <= 898.0f))
    Bullets.BulletKind[entry] = BulletFree;
}

}  // namespace

void UpdateBullets() {
  GfxSetClip(32, 32, 832, 768);
  RunEmitters();
  BarTarget bar = {static_cast<float>(Play.BarX), static_cast<float>(Play.BarY),
                   Play.BarHitState == 0 && Play.RecoveryTimer >= kRecoveredTimer};
  const bool draw = GfxDrawingActive() != 0;
  for (int cell = 0; cell < kGridCells; ++cell) {
    const int first = BulletEntry(cell, 0);
    for (int slot = 0; slot < kBulletSlotsPerCell; ++slot) {
      const int kind = Bullets.BulletKind[first + slot];
      if (kind > 0) MoveDrawAndHit(bar, cell, slot, first + slot, kind, draw);
    }
  }
  std::memset(Bullets.CellTurnCounted, 0, sizeof Bullets.CellTurnCounted);
  GfxSetClip(0, 0, 1024, 768);
}

// Pattern starts: the immediate patterns write all their bullets at once; the emitting ones
// write a template into slot 0 of the cell and hand over to the emitter pass.
#include "play/patterns.h"

#include <cmath>

#include "platform/kit.h"
#include "play/bullet_pool.h"
#include "play/play_state.h"
#include "core/assets.h"
#include "core/shell_state.h"

namespace {

// Where a pattern starts: the block's cell, its centre and the heading from there to the bar.
struct PatternOrigin {
  int cell;
  int column, row;
  float x, y;
  float aim;
};

constexpr float kFieldCentreX = 432.0f;
constexpr float kFieldCentreY = 384.0f;

void PlayPatternSound() { SndPlay(Assets.SndSE[kSoundPattern], 1, 1); }

void PutInFreeSlot(int cell, int kind, int image, float x, float y, float speed, float size,
                   float angle) {
  const int entry = FindFreeBulletSlot(cell);
  if (entry >= 0) PutBullet(entry, kind, image, x, y, speed, size, angle);
}

// Patterns 0 and 1: one aimed bullet in slot 0.
void StartAimedShot(const PatternOrigin& at, int image, float speed, float size) {
  PutBullet(BulletEntry(at.cell, 0), BulletPlain, image, at.x, at.y, speed, size, at.aim);
}

// Pattern 2: a ring of 18, 20 degrees apart, in slots 0..17.
void StartRing(const PatternOrigin& at, int image) {
  for (int k = 0; k < 18; ++k)
    PutBullet(BulletEntry(at.cell, k), BulletPlain, image, at.x, at.y, 5.0f, 10.0f,
              BulletRadians(20.0f * k));
}

// Pattern 3: six aimed bullets of rising speed in slots 0..5.
void StartAimedLine(const PatternOrigin& at, int image) {
  for (int k = 0; k < 6; ++k)
    PutBullet(BulletEntry(at.cell, k), BulletPlain, image, at.x, at.y, 2.0f + 0.6f * k, 20.0f,
              at.aim);
}

// Pattern 10: walls from the four field edges, all heading for the field's centre.
void StartConvergingWalls(int cell, int image) {
  auto wallBullet = [cell, image](float x, float y) {
    PutInFreeSlot(cell, BulletPlain, image, x, y, 2.5f, 10.0f,
                  atan2f(kFieldCentreY - y, kFieldCentreX - x));
  };
  for (int k = 0; k < 20; ++k) wallBullet(32.0f + 40.0f * k, -15.0f);
  for (int k = 0; k < 20; ++k) wallBullet(32.0f + 40.0f * k, 783.0f);
  for (int k = 0; k < 19; ++k) wallBullet(-15.0f, 32.0f + 40.0f * k);
  for (int k = 0; k < 19; ++k) wallBullet(847.0f, 32.0f + 40.0f * k);
}

// Pattern 11: eight rows of diagonals from the field edges; the positions do not depend on the
// block, so the whole field is covered wherever it stands.
void StartCrossingDiagonals(int cell, int image) {
  struct Row {
    float x0, y0, dx, dy;  // first bullet and the step between bullets
    int count;
    float heading;         // degrees
  };
  static constexpr Row kRows[] = {
      {32, 17, 60, 0, 20, 110},  {32, 17, 60, 0, 20, 70},   {32, 783, 60, 0, 20, 290},
      {32, 783, 60, 0, 20, 250}, {-15, 32, 0, 60, 19, 340}, {-15, 32, 0, 60, 19, 20},
      {847, 32, 0, 60, 19, 200}, {847, 32, 0, 60, 19, 160},
  };
  for (const Row& row : kRows)
    for (int k = 0; k < row.count; ++k)
      PutInFreeSlot(cell, BulletPlain, image, row.x0 + row.dx * k, row.y0 + row.dy * k, 3.0f,
                    10.0f, BulletRadians(row.heading));
}

// Pattern 14: a fountain rising from below the bar at the block's column.
void StartFountain(const PatternOrigin& at, int image) {
  constexpr float kSparkY = 868.0f;
  constexpr int kSparkImage = 25;
  for (int k = 0; k < 5; ++k) {
    const float heading = BulletRadians(260.0f + 5.0f * k);
    const int spark = BulletEntry(at.cell, k);
    PutBullet(spark, BulletSpark, kSparkImage, at.x, kSparkY, 6.0f, 255.0f, heading);
    Bullets.BulletScale[spark] = 1.0f;
    const int ring = BulletEntry(at.cell, 5 + k);
    PutBullet(ring, BulletSlowing, image, at.x + 100.0f * cosf(heading),
              kSparkY + 100.0f * sinf(heading), 6.0f, 5.0f, heading);
    Bullets.BulletScale[ring] = 1.0f;
  }
  for (int k = 10; k < 20; ++k) {
    const float speed = 5.5f + 0.1f * static_cast<float>(RandInt(10));
    const float heading = BulletRadians(250.0f + static_cast<float>(RandInt(35)));
    const int entry = BulletEntry(at.cell, k);
    PutBullet(entry, BulletSlowing, image, at.x, 778.0f, speed, 5.0f, heading);
    Bullets.BulletScale[entry] = 1.0f;
  }
}

// Pattern 15: eight beams, 45 degrees apart, in slots 0..7. Their size is left as it was.
void StartBeamStar(const PatternOrigin& at, int image) {
  for (int k = 0; k < 8; ++k) {
    const int entry = BulletEntry(at.cell, k);
    PutBullet(entry, BulletBeam, image, at.x, at.y, 4.0f, Bullets.BulletSize[entry],
              BulletRadians(45.0f * k));
    Bullets.BulletScale[entry] = 0.2f;
  }
}

// The emitting patterns: the template each writes into slot 0 and the emitter mode it starts.
struct EmitterStart {
  int pattern;
  int mode;
  float speed;
  float size;     // negative: left as it was
  int heading;    // HeadingKept, HeadingAim or HeadingZero
  float scale;    // negative: left as it was
  bool resetsSweep;
};
enum : int { HeadingKept, HeadingAim, HeadingZero };
constexpr EmitterStart kEmitterStarts[] = {
    {4, 1, 5.0f, 20.0f, HeadingKept, -1.0f, false},
    {5, 2, 3.0f, 20.0f, HeadingKept, -1.0f, false},
    {6, 3, 2.5f, 20.0f, HeadingAim, -1.0f, false},
    {7, 4, 4.0f, 20.0f, HeadingKept, -1.0f, false},
    {8, 5, 2.5f, 20.0f, HeadingKept, -1.0f, false},
    {9, 6, 3.5f, 20.0f, HeadingAim, -1.0f, false},
    {16, 7, 3.5f, -1.0f, HeadingAim, 0.14f, false},
    {18, 8, 2.5f, 10.0f, HeadingZero, 1.0f, false},
    {19, 9, 3.0f, 10.0f, HeadingZero, 1.0f, true},
    {20, 10, 4.0f, 20.0f, HeadingKept, -1.0f, true},
};

const EmitterStart* FindEmitterStart(int pattern) {
  for (const EmitterStart& start : kEmitterStarts)
    if (start.pattern == pattern) return &start;
  return nullptr;
}

void StartEmitter(const PatternOrigin& at, const EmitterStart& start, int image) {
  const int entry = BulletEntry(at.cell, 0);
  float angle = Bullets.BulletAngle[entry];
  if (start.heading == HeadingAim) angle = at.aim;
  if (start.heading == HeadingZero) angle = 0.0f;
  const float size = start.size >= 0.0f ? start.size : Bullets.BulletSize[entry];
  PutBullet(entry, BulletTemplate, image, at.x, at.y, start.speed, size, angle);
  if (start.scale >= 0.0f) Bullets.BulletScale[entry] = start.scale;
  if (start.resetsSweep) Emitters.EmitterSweep[at.cell] = 0.0f;
  Emitters.PatternState[at.cell] = start.mode;
}

// Patterns 12 and 17: a shape file that cannot be read sends the program to the error screen.
void StartShape(const PatternOrigin& at, int argument, bool returning) {
  static BulletShape shape;  // 5600 bytes: kept off the stack, read whole at the start
  if (!ReadBulletShapeFile(argument, shape)) {
    Shell.Scene = SceneError;
    return;
  }
  PlayPatternSound();
  LaunchBulletShape(shape, returning, at.column, at.row);
}

}  // namespace

void LaunchBulletShape(const BulletShape& shape, bool returning, int column, int row) {
  if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return;
  const int cell = column * kGridRows + row;
  const float x = CellCentreX(column), y = CellCentreY(row);
  for (int slot = 0; slot < kShapeBullets; ++slot) {
    const int entry = BulletEntry(cell, slot);
    int kind = Bullets.BulletKind[entry];
    if (!returning) kind = shape.kind[slot];
    else if (shape.kind[slot] != 0) kind = BulletReturning;
    const bool finite = std::isfinite(shape.speed[slot]) && std::isfinite(shape.size[slot]) &&
                        std::isfinite(shape.angle[slot]);
    if (finite)
      PutBullet(entry, kind, shape.image[slot], x, y, shape.speed[slot], shape.size[slot],
                shape.angle[slot]);
    else  // beyond the removal bound, standing still: gone after one pass
      PutBullet(entry, kind, shape.image[slot], 1000.0f, y, 0.0f, 0.0f, 0.0f);
  }
  if (returning) Emitters.EmitterTimer[cell] = 0;
}

void StartBlockPattern(int pattern, int argument, int column, int row) {
  if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return;
  PatternOrigin at;
  at.cell = column * kGridRows + row;
  at.column = column;
  at.row = row;
  at.x = CellCentreX(column);
  at.y = CellCentreY(row);
  at.aim = atan2f(static_cast<float>(Play.BarY) - at.y, static_cast<float>(Play.BarX) - at.x);

  if (const EmitterStart* start = FindEmitterStart(pattern)) {
    StartEmitter(at, *start, argument);
    return;
  }
  switch (pattern) {
    case 0: StartAimedShot(at, argument, 5.0f, 10.0f); break;
    case 1: StartAimedShot(at, argument, 6.0f, 20.0f); break;
    case 2: StartRing(at, argument); break;
    case 3: StartAimedLine(at, argument); break;
    case 10: StartConvergingWalls(at.cell, argument); break;
    case 11: StartCrossingDiagonals(at.cell, argument); break;
    case 12: StartShape(at, argument, false); return;
    case 14: StartFountain(at, argument); break;
    case 15: StartBeamStar(at, argument); break;
    case 17: StartShape(at, argument, true); return;
    default: return;  // 13, and anything outside 0..20, starts nothing
  }
  PlayPatternSound();
}

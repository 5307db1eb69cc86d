// The bullet pool (200 slots per cell, entry = cell * 200 + slot) and the per-cell emitter state.
#pragma once

#include "data/stage_record.h"
#include "base/angle_math.h"

constexpr int kBulletSlotsPerCell = 200;
constexpr int kBulletSlots = kGridCells * kBulletSlotsPerCell;  // 110000
constexpr int kBulletImages = 26;                               // ImgBullet[0..25]

// Bullet kinds: 0 free, -1 emitter template (inert), 1..8 the motion kinds.
enum BulletKindValue : int {
  BulletFree = 0,
  BulletTemplate = -1,
  BulletPlain = 1,     // straight line
  BulletRising = 2,    // y mirrored, speeds up 1 % a frame
  BulletBeam = 3,      // rotated rectangle
  BulletSpark = 4,     // fades out, never hits
  BulletSlowing = 5,   // slows down to 2.0, drawn half size
  BulletReturning = 6, // speeds up, then brakes and flies back (cell's EmitterTimer)
  BulletCurling = 7,   // turns 1.2 deg a frame, then 0.3 (cell's turn counter)
  BulletWhirling = 8,  // turns 2.4 deg a frame, then 0.2
};
constexpr int kLastBulletKind = BulletWhirling;

// Lifetime: the whole run. Only BulletKind is reset at stage entry; the other fields keep stale
// values until a pattern writes them.
struct BulletPoolArrays {
  float BulletX[kBulletSlots];
  float BulletY[kBulletSlots];
  int BulletKind[kBulletSlots];  // 0 free, -1 emitter template, 1..8 motion kinds
  int BulletImage[kBulletSlots];
  float BulletSize[kBulletSlots];  // hit radius; opacity for kind 4
  float BulletAngle[kBulletSlots];
  float BulletSpeed[kBulletSlots];
  float BulletScale[kBulletSlots];
  int CellTurnCounted[kGridCells];
};

// Lifetime: the whole run. The stage entry resets all but EmitterTimer.
struct EmitterCells {
  int PatternState[kGridCells];  // 0 idle, 1..10 the emitter mode running at the cell
  int EmitterTimer[kGridCells];
  float EmitterShots[kGridCells];
  float EmitterSweep[kGridCells];
  float EmitterAim[kGridCells];
};

// The cosine and sine of every slot's BulletAngle (glibc's sincosf, which gives cosf and sinf
// exactly), stored whenever the angle is written, so that the bullet pass does not work them out
// for every bullet on every pass. Derived from the pool, not part of the game state: only
// SetBulletAngle writes an angle.
// Lifetime: the whole run, with the pool.
struct BulletHeadings {
  float Cos[kBulletSlots];
  float Sin[kBulletSlots];
};

extern BulletPoolArrays Bullets;
extern BulletHeadings Headings;
extern EmitterCells Emitters;

// Writes a slot's heading and its cosine and sine.
void SetBulletAngle(int entry, float angle);
// Works out every slot's cosine and sine again, after the pool was written whole (a reset, a
// replay's start state put in place).
void BulletHeadingsFromAngles();

inline int BulletEntry(int cell, int slot) { return cell * kBulletSlotsPerCell + slot; }
inline float CellCentreX(int column) { return static_cast<float>(48 + 32 * column); }
inline float CellCentreY(int row) { return static_cast<float>(48 + 32 * row); }

// The one way into the pool: the first slot of `cell` (0..549), in slot order, whose kind is 0.
// Templates (-1) are never taken. A full cell gives -1, and the bullet is simply not made.
int FindFreeBulletSlot(int cell);

// Writes a live bullet (or a template) into `entry`. BulletScale is left as it is.
void PutBullet(int entry, int kind, int image, float x, float y, float speed, float size,
               float angle);

// The stage entry's share of the pool: every slot free, every emitter idle (EmitterTimer and the
// stale fields keep their values).
void ResetBulletsForStage();

// Degrees to radians in single precision, as every heading and spin of the bullets is turned.
inline float BulletRadians(float degrees) { return degrees * kDegreesToRadians; }

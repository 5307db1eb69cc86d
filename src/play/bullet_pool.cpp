/*
 * Holds the pool's cached cosines and sines and its entry points. PutBullet writes the angle
 * through SetBulletAngle, so each slot's Headings pair matches its BulletAngle. Code that writes
 * angles wholesale must call BulletHeadingsFromAngles afterwards.
 */
#include "play/bullet_pool.h"

#include <algorithm>
#include <cmath>
#include <iterator>

BulletHeadings Headings;

void SetBulletAngle(int entry, float angle) {
  Bullets.BulletAngle[entry] = angle;
  sincosf(angle, &Headings.Sin[entry], &Headings.Cos[entry]);
}

void BulletHeadingsFromAngles() {
  for (int entry = 0; entry < kBulletSlots; ++entry)
    sincosf(Bullets.BulletAngle[entry], &Headings.Sin[entry], &Headings.Cos[entry]);
}

int FindFreeBulletSlot(int cell) {
  if (cell < 0 || cell >= kGridCells) return -1;
  const int first = BulletEntry(cell, 0);
  // Slot 0 is searched too: for cell 3 this scans entries 600..799, skipping a kind -1 template
  // held there.
  for (int entry = first; entry < first + kBulletSlotsPerCell; ++entry)
    if (Bullets.BulletKind[entry] == BulletFree) return entry;
  return -1;
}

void PutBullet(int entry, int kind, int image, float x, float y, float speed, float size,
               float angle) {
  Bullets.BulletKind[entry] = kind;
  Bullets.BulletImage[entry] = image;
  Bullets.BulletX[entry] = x;
  Bullets.BulletY[entry] = y;
  Bullets.BulletSpeed[entry] = speed;
  Bullets.BulletSize[entry] = size;
  SetBulletAngle(entry, angle);
}

void ResetBulletsForStage() {
  // Only kinds are cleared, so angles and their cached pairs stay matched and no heading recompute
  // is needed.
  std::fill(std::begin(Bullets.BulletKind), std::end(Bullets.BulletKind), BulletFree);
  std::fill(std::begin(Emitters.PatternState), std::end(Emitters.PatternState), 0);
  std::fill(std::begin(Emitters.EmitterAim), std::end(Emitters.EmitterAim), 0.0f);
  std::fill(std::begin(Emitters.EmitterSweep), std::end(Emitters.EmitterSweep), 0.0f);
  std::fill(std::begin(Emitters.EmitterShots), std::end(Emitters.EmitterShots), 0.0f);
}

/*
 * Writes the current bullet state as one JSON object for the headless dump, reading the bullet
 * pool, emitter, laser and bomb records directly as they stand. Free slots are left out, and each
 * written slot carries its flat entry index along with the cell and slot that index splits into.
 */
#include "runner/bullet_report.h"

#include "play/bomb.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "runner/json_writer.h"

namespace {

// The index splits as entry = cell * kBulletSlotsPerCell + slot, so consecutive entries fill one
// cell's slots before moving to the next cell.
void WriteSlots(JsonWriter& json) {
  json.Key("slots").BeginArray();
  for (int entry = 0; entry < kBulletSlots; ++entry) {
    if (Bullets.BulletKind[entry] == BulletFree) continue;
    json.BeginObject();
    json.Key("entry").Int(entry).Key("cell").Int(entry / kBulletSlotsPerCell);
    json.Key("slot").Int(entry % kBulletSlotsPerCell);
    json.Key("BulletKind").Int(Bullets.BulletKind[entry]);
    json.Key("BulletImage").Int(Bullets.BulletImage[entry]);
    // Positions and the other float fields go through Number, which writes null for a value that
    // is not finite.
    json.Key("BulletX").Number(Bullets.BulletX[entry]).Key("BulletY").Number(Bullets.BulletY[entry]);
    json.Key("BulletSpeed").Number(Bullets.BulletSpeed[entry]);
    json.Key("BulletSize").Number(Bullets.BulletSize[entry]);
    json.Key("BulletAngle").Number(Bullets.BulletAngle[entry]);
    json.Key("BulletScale").Number(Bullets.BulletScale[entry]);
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

void WriteBulletReport(JsonWriter& json) {
  json.BeginObject();
  WriteSlots(json);
  // Each emitter array is written whole, one element per grid cell, so an element's index is the
  // same cell number that the slots report.
  json.Key("PatternState").IntArray(Emitters.PatternState, kGridCells);
  json.Key("EmitterTimer").IntArray(Emitters.EmitterTimer, kGridCells);
  json.Key("EmitterShots").NumberArray(Emitters.EmitterShots, kGridCells);
  json.Key("EmitterSweep").NumberArray(Emitters.EmitterSweep, kGridCells);
  json.Key("EmitterAim").NumberArray(Emitters.EmitterAim, kGridCells);
  json.Key("Laser").BeginObject();
  json.Key("LaserX").Int(Laser.LaserX).Key("LaserHalfWidth").Int(Laser.LaserHalfWidth);
  json.EndObject();
  json.Key("Bomb").BeginObject();
  json.Key("BombTimer").Int(Bomb.BombTimer);
  json.Key("BombShakeX").Int(Bomb.BombShakeX).Key("BombShakeY").Int(Bomb.BombShakeY);
  json.Key("BombBannerY").Int(Bomb.BombBannerY).Key("BombStripScroll").Int(Bomb.BombStripScroll);
  // The bomb's four circle arrays have three elements each and are written in the same order, so
  // index i refers to the same position in every array.
  json.Key("BombCircleX").NumberArray(Bomb.BombCircleX, 3);
  json.Key("BombCircleY").NumberArray(Bomb.BombCircleY, 3);
  json.Key("BombCirclePhase").NumberArray(Bomb.BombCirclePhase, 3);
  json.Key("BombCircleScale").NumberArray(Bomb.BombCircleScale, 3);
  json.Key("BombCircleSpin").Number(Bomb.BombCircleSpin);
  json.EndObject();
  json.EndObject();
}

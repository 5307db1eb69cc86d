// The laser: a vertical beam over the full height of the field at the bar's x of the frame its
// block was resolved. It widens by 10 a frame, clears its column of bullets once when it is
// full, and narrows again. It never harms the bar and is not clipped to the playfield.
#include "platform/kit.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "play/play_state.h"
#include "core/assets.h"

LaserRecord Laser;

namespace {

constexpr int kLaserStep = 10;

enum LaserStateValue : int { LaserIdle = 0, LaserRequested = -1, LaserWidening = 1,
                             LaserNarrowing = 2 };

void DrawLaserBeam() {
  const int left = Laser.LaserX - Laser.LaserHalfWidth, right = Laser.LaserX + Laser.LaserHalfWidth;
  GfxDrawImageQuad(left, 32, right, 32, right, 768, left, 768, Assets.ImgLogo[kLogoLaser], 1);
}

// Every slot in the column (templates too) is put beyond the bounds; the next pass removes it.
void ClearLaserColumn() {
  const float left = static_cast<float>(Laser.LaserX - kLaserFullHalfWidth);
  const float right = static_cast<float>(Laser.LaserX + kLaserFullHalfWidth);
  for (int entry = 0; entry < kBulletSlots; ++entry) {
    const float x = Bullets.BulletX[entry];
    if (Bullets.BulletKind[entry] != BulletFree && x >= left && x <= right)
      Bullets.BulletX[entry] = 1000.0f;
  }
}

}  // namespace

void RunLaser() {
  switch (Play.LaserState) {
    case LaserRequested:
      Laser.LaserX = Play.BarX;
      Laser.LaserHalfWidth = 0;
      Play.LaserState = LaserWidening;
      SndPlay(Assets.SndSE[kSoundLaser], 1, 1);
      break;
    case LaserWidening:
      DrawLaserBeam();
      if (Laser.LaserHalfWidth < kLaserFullHalfWidth) {
        Laser.LaserHalfWidth += kLaserStep;
      } else {
        Play.LaserState = LaserNarrowing;
        ClearLaserColumn();
      }
      break;
    case LaserNarrowing:
      DrawLaserBeam();
      if (Laser.LaserHalfWidth > 0)
        Laser.LaserHalfWidth -= kLaserStep;
      else
        Play.LaserState = LaserIdle;
      break;
  }
}

// The emitter pass: every cell whose PatternState names a mode fires a volley each time its timer
// reaches the mode's period, copying the template in slot 0 of the cell. The last volley ends the
// emitter and destroys its block.
#include <cmath>

#include "platform/kit.h"
#include "play/bullet_pool.h"
#include "play/patterns.h"
#include "play/play_state.h"
#include "base/angle_math.h"
#include "core/assets.h"

namespace {

constexpr int kIdleTimerLimit = 100;  // EmitterTimer counts up to here while nothing fires

struct EmitterMode {
  int period;   // frames between volleys
  int volleys;  // the counter's end
};
// Indexed by mode 1..10 (0 unused).
constexpr EmitterMode kModes[11] = {{0, 0},  {10, 10}, {4, 30}, {4, 30}, {3, 54}, {2, 72},
                                    {3, 35}, {2, 60},  {7, 5},  {8, 5},  {1, 150}};

// One volley bullet: the first free slot of the cell, with the template's position, image, speed
// and size; modes 7, 8 and 9 also take its scale.
int Shoot(int cell, int kind, float heading, bool copiesScale) {
  const int entry = FindFreeBulletSlot(cell);
  if (entry < 0) return -1;
  const int from = BulletEntry(cell, 0);
  PutBullet(entry, kind, Bullets.BulletImage[from], Bullets.BulletX[from], Bullets.BulletY[from],
            Bullets.BulletSpeed[from], Bullets.BulletSize[from], heading);
  if (copiesScale) Bullets.BulletScale[entry] = Bullets.BulletScale[from];
  return entry;
}

// Returns the wobble w = 25 cos(sweep) in degrees and advances the sweep by `step` degrees.
float SweepWobble(int cell, float step) {
  float& sweep = Emitters.EmitterSweep[cell];
  const float wobble = 25.0f * cosf(BulletRadians(sweep));
  StepPhase(sweep, step);
  return wobble;
}

// Advances the mode's counter; true when this volley is the last.
bool CountVolley(int cell, int mode) {
  float* counter = &Emitters.EmitterShots[cell];
  if (mode == 4 || mode == 5) {
    Emitters.EmitterAim[cell] += 1.0f;
    counter = &Emitters.EmitterSweep[cell];
  } else if (mode == 6) {
    counter = &Emitters.EmitterSweep[cell];
  } else if (mode == 10) {
    counter = &Emitters.EmitterAim[cell];
  }
  *counter += 1.0f;
  return *counter >= static_cast<float>(kModes[mode].volleys);
}

void FireVolley(int cell, int mode) {
  const int from = BulletEntry(cell, 0);
  const float templateHeading = Bullets.BulletAngle[from];
  switch (mode) {
    case 1:
    case 2:
    case 3: {
      const float wobble = SweepWobble(cell, 20.0f);
      const float turn = mode == 3 ? templateHeading : 0.0f;
      for (int i = 0; i < 3; ++i)
        Shoot(cell, BulletPlain, BulletRadians(wobble + 120.0f * i) + turn, false);
      break;
    }
    case 4:
      Shoot(cell, BulletPlain, BulletRadians(20.0f * Emitters.EmitterAim[cell]), false);
      break;
    case 5: {
      const float n = Emitters.EmitterAim[cell];
      const int entry = Shoot(cell, BulletPlain, BulletRadians(20.0f * n), false);
      if (entry >= 0) Bullets.BulletSpeed[entry] = Bullets.BulletSpeed[from] + 0.02f * n;
      break;
    }
    case 6: {
      const int image = RandInt(9);
      const float spread = static_cast<float>(RandInt(40) - 20);
      const int entry = Shoot(cell, BulletPlain, templateHeading - BulletRadians(spread), false);
      if (entry >= 0) Bullets.BulletImage[entry] = image;
      break;
    }
    case 7: {
      const float wobble = SweepWobble(cell, 6.0f);
      Shoot(cell, BulletBeam, BulletRadians(wobble) + templateHeading, true);
      break;
    }
    case 8:
      for (int k = 0; k < 36; ++k) Shoot(cell, BulletPlain, BulletRadians(10.0f * k), true);
      break;
    case 9:
      for (int k = 0; k < 36; ++k) Shoot(cell, BulletCurling, BulletRadians(20.0f * k), true);
      break;
    case 10:
      Shoot(cell, BulletWhirling, BulletRadians(30.0f * Emitters.EmitterAim[cell]), false);
      break;
  }
}

}  // namespace

void RunEmitters() {
  for (int cell = 0; cell < kGridCells; ++cell) {
    int& timer = Emitters.EmitterTimer[cell];
    if (timer < kIdleTimerLimit) ++timer;
    const int mode = Emitters.PatternState[cell];
    if (mode < 1 || mode > 10 || timer < kModes[mode].period) continue;
    timer = 0;
    if (CountVolley(cell, mode)) {
      Emitters.PatternState[cell] = 0;
      Board.CellState[cell] = -Board.CellState[cell];
    }
    SndStop(Assets.SndSE[kSoundPattern]);
    SndPlay(Assets.SndSE[kSoundPattern], 1, 1);
    FireVolley(cell, mode);
  }
}

// The bomb: 27 frames of darkening, 35 of blast and 27 of fading over the playfield, with the
// cut-in picture, scrolling strips and swaying circles, while every bullet is swept away.
#include "play/bomb.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/save_record.h"
#include "platform/kit.h"
#include "play/bullet_pool.h"
#include "play/play_state.h"
#include "base/angle_math.h"
#include "core/assets.h"
#include "core/shell_state.h"

BombRecord Bomb;

namespace {

enum BombStateValue : int { BombIdle = 0, BombDarkening = 1, BombBlast = 2, BombFading = 3 };

constexpr float kCircleStartX[3] = {200.0f, 600.0f, 350.0f};
constexpr float kCircleStartY[3] = {200.0f, 400.0f, 300.0f};

void StartBomb() {
  SaveRecord.Bombs -= 1;
  SndPlay(Assets.SndSE[kSoundBombStart], 1, 1);
  for (int i = 0; i < 3; ++i) {
    Bomb.BombCircleX[i] = kCircleStartX[i];
    Bomb.BombCircleY[i] = kCircleStartY[i];
    Bomb.BombCirclePhase[i] = static_cast<float>(RandInt(359));
  }
  Bomb.BombTimer = 0;
  Bomb.BombShakeX = Bomb.BombShakeY = 0;
  Bomb.BombBannerY = 200;
  Play.BombState = BombDarkening;
}

// Every slot, templates included, goes beyond the bounds: the next bullet pass removes them all,
// and an emitter whose template moved goes on firing where its bullets vanish at once.
void SweepAllBullets() { std::fill(std::begin(Bullets.BulletX), std::end(Bullets.BulletX), 1000.0f); }

void DrawBombCircles() {
  for (int i = 0; i < 3; ++i)
    GfxDrawImageRotated(static_cast<int>(Bomb.BombCircleX[i]), static_cast<int>(Bomb.BombCircleY[i]),
                        Bomb.BombCircleScale[i], BulletRadians(Bomb.BombCircleSpin),
                        Assets.ImgLogo[kLogoBombCircle], 1, 0);
}

// Each circle sways and swells by its own phase; the three spin together.
void MoveBombCircles() {
  for (int i = 0; i < 3; ++i) {
    const float a = BulletRadians(Bomb.BombCirclePhase[i]);
    if (i == 0) {
      Bomb.BombCircleX[i] += 20.0f * cosf(a);
      Bomb.BombCircleY[i] += 30.0f * sinf(a);
    } else {
      Bomb.BombCircleX[i] += -(30.0f * cosf(a) + static_cast<float>(i));
      Bomb.BombCircleY[i] += 25.0f * sinf(a);
    }
    Bomb.BombCircleScale[i] = 1.0f + 0.2f * cosf(a);
    StepPhase(Bomb.BombCirclePhase[i], static_cast<float>(5 + i));
  }
  StepPhase(Bomb.BombCircleSpin, 5.0f);
}

// The cut-in, and the strips along the bottom and down the left side.
void DrawBombStrips() {
  GfxDrawImage(Bomb.BombShakeX, Bomb.BombBannerY + Bomb.BombShakeY, Assets.ImgLogo[kLogoBombCutIn],
               1);
  const int strip = Assets.ImgLogo[kLogoBombStrip];
  for (int k = 0; k < 5; ++k) {
    const int along = 300 * k + Bomb.BombStripScroll - 300;
    GfxDrawImage(along + Bomb.BombShakeX, 600 + Bomb.BombShakeY, strip, 1);
    GfxDrawImageRotated(180 + Bomb.BombShakeX, along + Bomb.BombShakeY, 1.0, 3.1415927 / 2, strip,
                        1, 0);
  }
}

void ScrollBombStrips() {
  Bomb.BombStripScroll += 2;
  if (Bomb.BombStripScroll >= 300) Bomb.BombStripScroll -= 300;
}

// The darkened playfield under the pictures, then the pictures at `pictureAlpha`.
void DrawBombLayers(int boxAlpha, int pictureAlpha) {
  GfxSetBlend(1, boxAlpha);
  GfxDrawBox(32, 32, 832, 768, GfxColour(0, 0, 0), 1);
  if (pictureAlpha >= 255)
    GfxSetBlend(0, 0);
  else
    GfxSetBlend(1, pictureAlpha);
  DrawBombCircles();
  DrawBombStrips();
  GfxSetBlend(0, 0);
}

// One frame of the pictures: the strips scroll before they are drawn, the circles and the cut-in
// move after.
void RunBombPictures(int boxAlpha, int pictureAlpha) {
  ScrollBombStrips();
  DrawBombLayers(boxAlpha, pictureAlpha);
  MoveBombCircles();
  Bomb.BombBannerY -= 2;
}

void PlayBlastSound() {
  SndStop(Assets.SndSE[kSoundBombStart]);
  SndPlay(Assets.SndSE[kSoundBombBlast], 1, 1);
}

void RunDarkening() {
  RunBombPictures(std::min(Bomb.BombTimer, 100), Bomb.BombTimer);
  if (Bomb.BombTimer < 255) {
    Bomb.BombTimer += 10;
  } else {
    Play.BombState = BombBlast;
    Bomb.BombTimer = 0;
  }
}

void RunBlast() {
  RunBombPictures(100, 255);
  Bomb.BombShakeX = RandInt(20) - 10;
  Bomb.BombShakeY = RandInt(20) - 10;
  Bomb.BombTimer += 1;
  if (Bomb.BombTimer == 1 || Bomb.BombTimer == 15 || Bomb.BombTimer == 30) {
    PlayBlastSound();
    Bomb.BombShakeX = RandInt(60) - 30;
    Bomb.BombShakeY = RandInt(60) - 30;
  }
  if (Bomb.BombTimer >= 35) {
    Bomb.BombTimer = 255;
    Play.BombState = BombFading;
  }
}

void RunFading() {
  RunBombPictures(std::min(Bomb.BombTimer, 100), Bomb.BombTimer);
  Bomb.BombShakeX = RandInt(10) - 5;
  Bomb.BombShakeY = RandInt(10) - 5;
  if (Bomb.BombTimer > 0)
    Bomb.BombTimer -= 10;
  else
    Play.BombState = BombIdle;
}

}  // namespace

void RunBomb() {
  if (Play.BombState == BombIdle && SaveRecord.Bombs > 0 && KeyPressed(KeyV)) StartBomb();
  if (Play.BombState != BombIdle) {
    GfxSetClip(32, 32, 832, 768);
    SweepAllBullets();
  }
  switch (Play.BombState) {
    case BombDarkening: RunDarkening(); break;
    case BombBlast: RunBlast(); break;
    case BombFading: RunFading(); break;
  }
  GfxSetClip(0, 0, 1024, 768);
}

#include "screens/logo_intro.h"

#include <cmath>

#include "platform/kit.h"
#include "base/angle_math.h"
#include "core/assets.h"
#include "core/shell_state.h"

LogoState Logo;

namespace {

void DrawEmblemAndTitle() {
  GfxDrawImageRotated(512, 384, 0.5, Logo.LogoSwingAngle * kDegreesToRadians,
                      Assets.ImgLogo[kLogoEmblem], 1, 0);
  GfxDrawImage(93, 0, Assets.ImgLogo[kLogoTitle], 1);
}

// Phase 1: the loading picture fades out over the title.
void DrawCrossFade() {
  GfxSetBlend(1, Logo.LogoAlpha);
  GfxDrawImage(0, 0, Assets.ImgLoading, 0);
  GfxSetBlend(1, 255 - Logo.LogoAlpha);
  GfxDrawImage(93, 0, Assets.ImgLogo[kLogoTitle], 1);
  GfxSetBlend(0, 0);
}

void StepCrossFade() {
  if (Logo.LogoAlpha > 0) {
    Logo.LogoAlpha -= 10;
  } else {
    Logo.LogoAlpha = 255;
    Logo.LogoPhase = 2;
    SndPlay(Assets.SndSE[kSoundEmblem], 1, 1);
  }
}

// Phase 2: five rings of the emblem widen from it and fade.
void DrawRings() {
  DrawEmblemAndTitle();
  GfxSetBlend(1, Logo.LogoAlpha);
  for (int i = 0; i < 5; ++i)
    GfxDrawImageRotated(512, 384, Logo.LogoRingScale[i], 0.0, Assets.ImgLogo[kLogoEmblem], 1, 0);
  GfxSetBlend(0, 0);
}

void WidenRings() {
  for (int i = 0; i < 5; ++i)
    Logo.LogoRingScale[i] = static_cast<float>(Logo.LogoRingScale[i] + (0.01 + 0.005 * i));
  if (Logo.LogoRingScale[4] > 1.0f) Logo.LogoAlpha -= 5;
  if (Logo.LogoAlpha < 0) {
    Logo.LogoPhase = 3;
    Logo.LogoAlpha = 255;
    Logo.LogoRingScale[0] = 0;
  }
}

// Phase 3: the emblem and title hold for 60 frames, then fade out to the main menu.
void DrawHold() {
  GfxSetBlend(1, Logo.LogoAlpha);
  DrawEmblemAndTitle();
  GfxSetBlend(0, 0);
}

void StepHold() {
  if (Logo.LogoRingScale[0] >= 60) {
    Logo.LogoAlpha -= 5;
    if (Logo.LogoAlpha <= 0) RequestScene(SceneMainMenu, kMainMenuMusic);
  }
  Logo.LogoRingScale[0] += 1;
}

void DrawLogoPhase() {
  switch (Logo.LogoPhase) {
    case 1: DrawCrossFade(); break;
    case 2: DrawRings(); break;
    case 3: DrawHold(); break;
  }
}

void StepLogoPhase() {
  switch (Logo.LogoPhase) {
    case 0:
      Logo.LogoAlpha = 255;
      for (float& scale : Logo.LogoRingScale) scale = 0.5f;
      Logo.LogoPhase = 1;
      break;
    case 1: StepCrossFade(); break;
    case 2: WidenRings(); break;
    case 3: StepHold(); break;
  }
}

}  // namespace

// The emblem swings on before it is drawn; each phase is drawn, then stepped.
void LogoIntroFrame() {
  Logo.LogoSwingAngle = cosf(Logo.LogoSwingClock * kDegreesToRadians) * 30;
  Logo.LogoSwingClock += 5;
  DrawLogoPhase();
  StepLogoPhase();
  if (KeyPressed(KeyReturn) || KeyPressed(KeyZ)) RequestScene(SceneMainMenu, kMainMenuMusic);
}

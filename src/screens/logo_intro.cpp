#include "screens/logo_intro.h"

#include <cmath>

#include "platform/kit.h"
#include "base/angle_math.h"
#include "core/assets.h"
#include "core/shell_state.h"

LogoState Logo;

namespace {

void DrawEmblemAndTitle() {
  GfxDrawImageRotated(512, 384, 0.5, Logo.LogoSwingAngle * kDegreesToRadians, Assets.ImgLogo[19],
                      1, 0);
  GfxDrawImage(93, 0, Assets.ImgLogo[20], 1);
}

void CrossFadeFrame() {
  GfxSetBlend(1, Logo.LogoAlpha);
  GfxDrawImage(0, 0, Assets.ImgLoading, 0);
  GfxSetBlend(1, 255 - Logo.LogoAlpha);
  GfxDrawImage(93, 0, Assets.ImgLogo[20], 1);
  GfxSetBlend(0, 0);
  if (Logo.LogoAlpha > 0) {
    Logo.LogoAlpha -= 10;
  } else {
    Logo.LogoAlpha = 255;
    Logo.LogoPhase = 2;
    SndPlay(Assets.SndSE[15], 1, 1);
  }
}

void RingsFrame() {
  DrawEmblemAndTitle();
  GfxSetBlend(1, Logo.LogoAlpha);
  for (int i = 0; i < 5; ++i) {
    GfxDrawImageRotated(512, 384, Logo.LogoRingScale[i], 0.0, Assets.ImgLogo[19], 1, 0);
    Logo.LogoRingScale[i] = static_cast<float>(Logo.LogoRingScale[i] + (0.01 + 0.005 * i));
  }
  GfxSetBlend(0, 0);
  if (Logo.LogoRingScale[4] > 1.0f) Logo.LogoAlpha -= 5;
  if (Logo.LogoAlpha < 0) {
    Logo.LogoPhase = 3;
    Logo.LogoAlpha = 255;
    Logo.LogoRingScale[0] = 0;
  }
}

void HoldFrame() {
  GfxSetBlend(1, Logo.LogoAlpha);
  DrawEmblemAndTitle();
  GfxSetBlend(0, 0);
  if (Logo.LogoRingScale[0] >= 60) {
    Logo.LogoAlpha -= 5;
    if (Logo.LogoAlpha <= 0) RequestScene(SceneMainMenu, 0);
  }
  Logo.LogoRingScale[0] += 1;
}

}  // namespace

void LogoIntroFrame() {
  Logo.LogoSwingAngle = cosf(Logo.LogoSwingClock * kDegreesToRadians) * 30;
  Logo.LogoSwingClock += 5;
  switch (Logo.LogoPhase) {
    case 0:
      Logo.LogoAlpha = 255;
      for (float& scale : Logo.LogoRingScale) scale = 0.5f;
      Logo.LogoPhase = 1;
      break;
    case 1:
      CrossFadeFrame();
      break;
    case 2:
      RingsFrame();
      break;
    case 3:
      HoldFrame();
      break;
  }
  if (KeyPressed(KeyReturn) || KeyPressed(KeyZ)) RequestScene(SceneMainMenu, 0);
}

#include "play/bullet_draw.h"

#include "platform/kit.h"
#include "play/bullet_pool.h"
#include "core/assets.h"

namespace {

bool KnownImage(int image) { return static_cast<unsigned>(image) < kBulletImages; }

}  // namespace

void DrawPlainBullet(int image, float x, float y) {
  // Angle 0 at scale 1 is a plain copy in the kit: no rotation is computed.
  if (KnownImage(image)) GfxDrawImageRotatedF(x, y, 1.0, 0.0, Assets.ImgBullet[image], 1, 0);
}

void DrawTurnedBullet(int image, float x, float y, float scale, float angle) {
  if (KnownImage(image)) GfxDrawImageRotatedF(x, y, scale, angle, Assets.ImgBullet[image], 1, 0);
}

void DrawFadingBullet(int image, float x, float y, float angle, float opacity) {
  if (!KnownImage(image)) return;
  // Clamped before the conversion so that no value is out of the int range; the kit clamps the
  // opacity to 0..255 in the same way.
  const int alpha = opacity >= 255.0f ? 255 : opacity > 0.0f ? static_cast<int>(opacity) : 0;
  GfxSetBlend(1, alpha);
  GfxDrawImageRotatedF(x, y, 1.0, angle, Assets.ImgBullet[image], 1, 0);
  GfxSetBlend(0, 0);
}

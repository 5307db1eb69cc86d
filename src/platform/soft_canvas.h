// The software back end's 2D drawing: pictures (platform/picture.h) onto a 32-bit canvas, the
// back buffer of the headless and the software-rendered window. It keeps the conventions of SDL's
// software renderer, which drew these pictures before, so that its pictures match within rounding:
// positions and sizes are truncated toward zero, scaling samples the nearest texel with 16.16
// steps starting half a step in, and blending is SDL's "blend" (source over, alpha 0..255).
#pragma once

#include <cstdint>

#include "platform/picture.h"

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A 0xAARRGGBB surface (the alpha byte is not read) and its clip rectangle.
struct Canvas {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // pixels from one row to the next
  PixelRect clip;
};

// How a picture's pixels meet the canvas.
struct Blend {
  bool on = false;          // off: the picture's colour replaces the canvas's
  bool pixelAlpha = false;  // on: each pixel's own alpha counts (pictures with transparency)
  int alpha = 255;          // the opacity of the whole draw, 0..255
};

// SDL's three blends of `source` over `dest`, channel by channel, with their own roundings (the
// software renderer drew with them before, so the pictures stay the same). The first two split
// into a source and a destination share, so that the source's share is worked out once for a
// run of pixels showing the same texel.
// Each channel of `colour` times a / 256, floored.
inline uint32_t PixelAlphaShare(uint32_t colour, uint32_t a) {
  return (((colour & 0xFF00FFu) * a >> 8) & 0xFF00FFu) | (((colour & 0xFF00u) * a >> 8) & 0xFF00u);
}
// Each channel of `colour` times a / 255, floored.
inline uint32_t FadedShare(uint32_t colour, uint32_t a) {
  auto div255 = [](uint32_t x) { return (x + 0x10001u + ((x >> 8) & 0xFF00FFu)) >> 8 & 0xFF00FFu; };
  return div255((colour & 0xFF00FFu) * a) | (div255(((colour >> 8) & 0xFFu) * a) << 8);
}
// A picture's pixel alpha `a` at full opacity: (s a >> 8) + (d (255 - a) >> 8).
inline uint32_t BlendPixelAlpha(uint32_t source, uint32_t dest, uint32_t a) {
  return 0xFF000000u | (PixelAlphaShare(source, a) + PixelAlphaShare(dest, 255 - a));
}
// The pixel alpha already scaled by the draw's opacity: s a / 255 + d (255 - a) / 255, floored.
inline uint32_t BlendFaded(uint32_t source, uint32_t dest, uint32_t a) {
  return 0xFF000000u | (FadedShare(source, a) + FadedShare(dest, 255 - a));
}
// An opacity `a` over a whole opaque picture: (s a + d (256 - a)) >> 8.
inline uint32_t BlendConstant(uint32_t source, uint32_t dest, uint32_t a) {
  const uint32_t na = 256 - a;
  const uint32_t rb = (((source & 0xFF00FFu) * a + (dest & 0xFF00FFu) * na) >> 8) & 0xFF00FFu;
  const uint32_t g = (((source & 0xFF00u) * a + (dest & 0xFF00u) * na) >> 8) & 0xFF00u;
  return 0xFF000000u | rb | g;
}

// Fills the canvas, clip ignored.
void CanvasClear(Canvas& canvas, uint32_t rgb);
// Fills `rect` (clipped) with `rgb` at opacity `alpha`.
void CanvasFill(Canvas& canvas, PixelRect rect, uint32_t rgb, int alpha);
// Draws the part `src` of `picture` with its top-left corner at (x, y), unscaled.
void CanvasCopy(Canvas& canvas, const Picture& picture, PixelRect src, int x, int y, Blend blend);
// Draws `src` stretched over `dst`, each pixel showing the nearest texel. Where the clip
// rectangle cuts the copy, both rectangles are cut in proportion and rounded to whole pixels, as
// SDL's scaled blit does. SDL draws a picture stretched onto an upright rectangle (two textured
// triangles) the same way.
void CanvasCopyScaled(Canvas& canvas, const Picture& picture, PixelRect src, PixelRect dst,
                      Blend blend);
// Draws `src` stretched over `dst` and turned by `degrees` clockwise about (dst.x + centreX,
// dst.y + centreY); `mirror` flips it left to right before it turns.
void CanvasCopyTurned(Canvas& canvas, const Picture& picture, PixelRect src, PixelRect dst,
                      double degrees, float centreX, float centreY, bool mirror, Blend blend);

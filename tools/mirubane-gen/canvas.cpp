/*
 * Colour arithmetic and per-pixel compositing for the in-memory picture. Mix and Shade round every
 * channel through ToByte. Blend is where drawing code folds a coverage value into a pixel, using
 * source-over compositing in straight alpha.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {
uint8_t ToByte(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

Rgba Mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return Rgba{ToByte(a.r + (b.r - a.r) * t), ToByte(a.g + (b.g - a.g) * t),
              ToByte(a.b + (b.b - a.b) * t), ToByte(a.a + (b.a - a.a) * t)};
}

Rgba Shade(Rgba c, float f) {
  if (f <= 1.0f) return Rgba{ToByte(c.r * f), ToByte(c.g * f), ToByte(c.b * f), c.a};
  // Above 1, the excess is how far toward white, capped at full: f = 1.2 mixes in 20% white, and f
  // = 3 gives white, keeping c's alpha.
  const float t = std::min(f - 1.0f, 1.0f);
  return Mix(c, WithAlpha(Rgba{255, 255, 255, 255}, c.a), t);
}

Canvas::Canvas(int w, int h, Rgba fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0.0f) return;
  Rgba& d = At(x, y);
  const float sa = std::min(coverage, 1.0f) * c.a / 255.0f;
  // When sa is zero, returning here also keeps oa from being zero over a transparent pixel, so the
  // divisions below never see zero.
  if (sa <= 0.0f) return;
  const float da = d.a / 255.0f;
  // Half coverage of opaque red over a transparent pixel gives sa = 0.5, da = 0 and oa = 0.5, so
  // the colour stays 255 red after dividing by oa, and alpha becomes 128.
  const float oa = sa + da * (1.0f - sa);
  const float keep = da * (1.0f - sa);
  d.r = ToByte((c.r * sa + d.r * keep) / oa);
  d.g = ToByte((c.g * sa + d.g * keep) / oa);
  d.b = ToByte((c.b * sa + d.b * keep) / oa);
  d.a = ToByte(oa * 255.0f);
}

bool Canvas::IsOpaque() const {
  return std::all_of(pixels.begin(), pixels.end(), [](Rgba p) { return p.a == 255; });
}

}  // namespace gen

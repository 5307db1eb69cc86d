// An RGBA picture in memory with straight (non-premultiplied) alpha, and colour helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Opaque(int r, int g, int b) {
  return Rgba{uint8_t(r), uint8_t(g), uint8_t(b), 255};
}
constexpr Rgba WithAlpha(Rgba c, int a) { return Rgba{c.r, c.g, c.b, uint8_t(a)}; }
// Linear blend of two colours, alpha included; t = 0 gives a, t = 1 gives b.
Rgba Mix(Rgba a, Rgba b, float t);
// The colour scaled toward black (f < 1) or toward white (f > 1).
Rgba Shade(Rgba c, float f);

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  Canvas(int w, int h, Rgba fill = {});
  Rgba& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Rgba& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  // Source-over compositing of c with the given coverage 0..1; points outside are ignored.
  void Blend(int x, int y, Rgba c, float coverage);
  bool IsOpaque() const;
};

}  // namespace gen

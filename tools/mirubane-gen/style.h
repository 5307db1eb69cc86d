// The look shared by every picture: the palette (built around the game's clear colour, a warm
// dark maroon), panels, captions, key guides and backgrounds.
#pragma once

#include <string>
#include <vector>

#include "draw.h"
#include "text.h"

namespace gen {

namespace pal {
constexpr Rgba kClear = Opaque(86, 56, 56);  // the game's clear colour
constexpr Rgba kInk = Opaque(24, 12, 16);
constexpr Rgba kDeep = Opaque(48, 26, 32);
constexpr Rgba kWine = Opaque(126, 42, 58);
constexpr Rgba kRose = Opaque(234, 114, 130);
constexpr Rgba kGold = Opaque(248, 198, 94);
constexpr Rgba kAmber = Opaque(236, 138, 58);
constexpr Rgba kCream = Opaque(255, 243, 222);
constexpr Rgba kTeal = Opaque(86, 210, 214);
constexpr Rgba kSky = Opaque(112, 164, 255);
constexpr Rgba kLeaf = Opaque(118, 212, 118);
constexpr Rgba kWarn = Opaque(255, 82, 70);
constexpr Rgba kWhite = Opaque(255, 255, 255);
constexpr Rgba kNone{0, 0, 0, 0};
}  // namespace pal

// Full-screen background: a vertical gradient with soft light spots and thin diagonal lines.
void Backdrop(Canvas& c, Rgba top, Rgba bottom, unsigned seed, float spotStrength = 1.0f);

// A rounded panel: drop shadow, gradient body, a thin light border and an inner highlight.
struct PanelStyle {
  Rgba top = Opaque(92, 46, 58);
  Rgba bottom = Opaque(46, 22, 30);
  Rgba border = pal::kGold;
  float radius = 14;
  float borderWidth = 3;
  bool shadow = true;
};
void Panel(Canvas& c, float x0, float y0, float x1, float y1, const PanelStyle& s = {});

// Text styles of the game: headings in cream with a dark outline, body text in white.
TextStyle Heading(int size, Face face = Face::Gothic);
TextStyle Body(int size, Rgba colour = pal::kCream, Face face = Face::Gothic);

// A row of key caps with their meaning: {"Z", "決定"}, ... drawn from (x, y), one per line, the
// meanings in `face`; each line must end left of `right` (the canvas's edge when negative).
struct KeyLine {
  std::string key, meaning;
};
void KeyGuide(Canvas& c, float x, float y, const std::vector<KeyLine>& keys, int size = 18, float lineGap = 30,
              Face face = Face::Gothic, float right = -1);

// The game's motif: a bounce bar with a ball above it, centred at (cx, cy), about 2 x scale wide.
void BounceMotif(Canvas& c, float cx, float cy, float scale, Rgba bar, Rgba ball);

// A canvas with a transparent background.
inline Canvas Clear(int w, int h) { return Canvas(w, h, pal::kNone); }

}  // namespace gen

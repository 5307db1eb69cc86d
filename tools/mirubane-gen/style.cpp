/*
 * Gives every picture its shared pieces, each drawn straight onto a caller's Canvas: a noisy
 * gradient backdrop, framed panels, the two text-style presets, key-cap guides and the bounce
 * motif. KeyGuide builds its styles with Body and checks each meaning with CheckFits, and Panel
 * layers a blurred shadow, a gradient fill, an inner highlight and a border in that order, so
 * later layers cover earlier ones.
 */
#include "style.h"

#include <cmath>

#include "rng.h"

namespace gen {

void Backdrop(Canvas& c, Rgba top, Rgba bottom, unsigned seed, float spotStrength) {
  FillAll(c, Vertical(0, top, float(c.height), bottom));
  Rng rng(seed);
  // One light spot per 60000 px plus 4: a 1024 x 768 canvas gives 786432 / 60000 = 13, so 17
  // spots.
  const int spots = (c.width * c.height) / 60000 + 4;
  for (int i = 0; i < spots; ++i) {
    const float x = rng.Unit() * c.width, y = rng.Unit() * c.height;
    const float r = 40 + rng.Unit() * 160;
    // The spot alpha runs from 10 to 32 before spotStrength scales it.
    const int a = int((10 + rng.Unit() * 22) * spotStrength);
    Glow(c, x, y, r, WithAlpha(Shade(top, 1.5f), a));
  }
  // Each line rises at 45° from (k, bottom) to (k + height, top), 48 px apart; k starts at -height
  // so the lines that begin left of the canvas still cross its left part.
  for (int k = -c.height; k < c.width; k += 48) {
    DrawLine(c, Vec2{float(k), float(c.height)}, Vec2{float(k + c.height), 0}, 1.0f,
             WithAlpha(pal::kWhite, 8));
  }
}

void Panel(Canvas& c, float x0, float y0, float x1, float y1, const PanelStyle& s) {
  if (s.shadow) {
    // The shadow mask is one pixel larger than the panel and fully opaque before blurring.
    Mask m(int(x1 - x0) + 1, int(y1 - y0) + 1);
    for (auto& v : m.a) v = 1.0f;
    const Mask soft = Blurred(m, 4, 12);
    // The mask is placed 12 px up-left of the panel, then shifted 4 px right and 6 px down so the
    // shadow falls below and right.
    DrawMask(c, soft, int(x0) - 12 + 4, int(y0) - 12 + 6, WithAlpha(pal::kInk, 150));
  }
  FillRoundRect(c, x0, y0, x1, y1, s.radius, Vertical(y0, s.top, y1, s.bottom));
  // The highlight sits 2 px inside the border; with the defaults (border 3, radius 14) it is inset
  // 5 px with radius 10, and the radius never drops below 2.
  StrokeRoundRect(c, x0 + s.borderWidth + 2, y0 + s.borderWidth + 2, x1 - s.borderWidth - 2,
                  y1 - s.borderWidth - 2, std::max(s.radius - 4, 2.0f), 1.0f,
                  WithAlpha(pal::kWhite, 40));
  // The border is stroked half its width inside the edges, so the whole stroke stays within the
  // panel's box.
  StrokeRoundRect(c, x0 + s.borderWidth / 2, y0 + s.borderWidth / 2, x1 - s.borderWidth / 2,
                  y1 - s.borderWidth / 2, s.radius, s.borderWidth, s.border);
}

TextStyle Heading(int size, Face face) {
  TextStyle t;
  t.face = face;
  t.size = size;
  t.bold = true;
  t.fill = pal::kCream;
  // Outline and shadow grow with the size but are at least 1: size 30 gives outline 2, offset 2,
  // blur 1.
  t.outline = std::max(1, size / 14);
  t.outlineColour = pal::kInk;
  t.shadowOffset = std::max(1, size / 12);
  t.shadowBlur = std::max(1, size / 16);
  return t;
}

TextStyle Body(int size, Rgba colour, Face face) {
  TextStyle t;
  t.face = face;
  t.size = size;
  t.bold = face == Face::English && size <= 16;  // Comfortaa's regular strokes thin out when small
  t.fill = colour;
  t.outline = 1;
  t.outlineColour = WithAlpha(pal::kInk, 200);
  return t;
}

void KeyGuide(Canvas& c, float x, float y, const std::vector<KeyLine>& keys, int size, float lineGap, Face face,
              float right) {
  TextStyle cap = Body(size, pal::kInk, Face::Latin);
  cap.outline = 0;
  const TextStyle desc = Body(size, pal::kCream, face);
  // A negative right limit means the canvas's right edge.
  if (right < 0) right = float(c.width);
  for (size_t i = 0; i < keys.size(); ++i) {
    const float ly = y + lineGap * float(i);
    // A cap is the key's width plus 14 px, but at least 1.6 x size (28.8 px at size 18), so
    // single-letter caps come out alike.
    const float w = std::max(float(TextWidth(keys[i].key, cap)) + 14, float(size) * 1.6f);
    FillRoundRect(c, x, ly, x + w, ly + size + 8, 5, Vertical(ly, pal::kCream, ly + size + 8, Opaque(214, 190, 170)));
    StrokeRoundRect(c, x, ly, x + w, ly + size + 8, 5, 1.5f, pal::kGold);
    DrawText(c, x + w / 2, ly + 3, keys[i].key, cap, Align::Centre);
    // The meaning starts 10 px right of the cap and must fit in what is left before right.
    CheckFits(keys[i].meaning, desc, right - (x + w + 10));
    DrawText(c, x + w + 10, ly + 3, keys[i].meaning, desc);
  }
}

void BounceMotif(Canvas& c, float cx, float cy, float scale, Rgba bar, Rgba ball) {
  const float bw = scale, bh = scale * 0.16f;
  // The bar is 2 x scale wide and 0.16 x scale thick, centred 0.45 x scale below cy.
  const float by = cy + scale * 0.45f;
  FillRoundRect(c, cx - bw, by - bh / 2, cx + bw, by + bh / 2, bh / 2, Vertical(by - bh / 2, Shade(bar, 1.3f), by + bh / 2, Shade(bar, 0.7f)));
  const float r = scale * 0.28f;
  const float bx = cx + scale * 0.18f, bally = cy - scale * 0.3f;
  Glow(c, bx, bally, r * 2.2f, WithAlpha(ball, 90));
  FillCircle(c, bx, bally, r, Radial(bx - r * 0.35f, bally - r * 0.35f, r * 1.4f, Shade(ball, 1.6f), Shade(ball, 0.75f)));
  // Motion trail from the bar up to the ball.
  for (int i = 1; i <= 3; ++i) {
    // t is 0.25, 0.5 and 0.75, so the dots go from near the bar's left toward the ball, growing
    // and getting more opaque (alpha 15, 30, 45).
    const float t = float(i) / 4.0f;
    FillCircle(c, bx - scale * 0.55f * (1 - t), bally + (by - bally - bh) * (1 - t), r * (0.25f + 0.15f * t),
               WithAlpha(ball, int(60 * t)));
  }
}

}  // namespace gen

/*
 * Draws the girl by layering filled shapes back to front, so the order of calls decides what
 * covers what. The order is back hair, body and collar, neck and face, eyes, mouth, bangs, cowlick
 * and ribbon. Points are given on a design grid centred on cx with y counted down from top, and X
 * and Y map them to pixels by the scale. DrawFramedCharacter draws her on a separate canvas and
 * copies only what lies inside the frame onto the target.
 */
#include "character.h"

#include <algorithm>

#include "style.h"

namespace gen {

void DrawCharacter(Canvas& c, float cx, float top, float s, const CharacterLook& look) {
  // With cx = 200, top = 50 and s = 0.5, the design point (-150, 380) lands on pixel (125, 240).
  auto X = [&](float v) { return cx + v * s; };
  auto Y = [&](float v) { return top + v * s; };
  const Rgba skin = Opaque(255, 226, 206);
  const Rgba outline = pal::kInk;
  const Rgba hairDark = Shade(look.hair, 0.65f);
  // Back hair.
  FillEllipse(c, X(0), Y(150), 128 * s, 150 * s, outline);
  // The outline is a larger ellipse drawn first; this fill is 5 units smaller on each side,
  // leaving that ring as the border. The face below repeats the pattern.
  FillEllipse(c, X(0), Y(150), 123 * s, 145 * s, Vertical(Y(0), look.hair, Y(300), hairDark));
  // Body: shoulders and dress with a collar.
  const std::vector<Vec2> body = {{X(-150), Y(380)}, {X(-120), Y(290)}, {X(-40), Y(255)}, {X(40), Y(255)},
                                  {X(120), Y(290)}, {X(150), Y(380)}};
  FillPolygon(c, body, Vertical(Y(255), Shade(look.dress, 1.2f), Y(380), Shade(look.dress, 0.7f)));
  StrokePolygon(c, body, 3 * s, outline);
  // The collar triangle comes after the dress fill and stroke so that it covers the dress's top
  // edge.
  FillPolygon(c, {{X(-40), Y(257)}, {X(40), Y(257)}, {X(0), Y(318)}}, pal::kCream);
  StrokePolygon(c, {{X(-40), Y(257)}, {X(40), Y(257)}, {X(0), Y(318)}}, 2 * s, outline);
  FillPolygon(c, {{X(-12), Y(296)}, {X(12), Y(296)}, {X(0), Y(330)}}, pal::kGold);
  // Neck and face.
  FillRoundRect(c, X(-20), Y(200), X(20), Y(262), 8 * s, Shade(skin, 0.9f));
  FillEllipse(c, X(0), Y(150), 92 * s, 102 * s, outline);
  FillEllipse(c, X(0), Y(150), 88 * s, 98 * s, skin);
  // Eyes.
  for (float side : {-1.0f, 1.0f}) {
    const float ex = X(side * 38), ey = Y(162);
    FillEllipse(c, ex, ey, 17 * s, 24 * s, outline);
    // The iris gradient runs from the darker shade at its top to the lighter one at its bottom,
    // over its 40-unit height.
    FillEllipse(c, ex, ey + 2 * s, 14 * s, 20 * s, Vertical(ey - 20 * s, Shade(look.eyes, 0.6f), ey + 20 * s, Shade(look.eyes, 1.3f)));
    FillEllipse(c, ex, ey + 4 * s, 7 * s, 10 * s, Shade(look.eyes, 0.35f));
    // Two highlights: a solid one up and to the left, and a smaller half-transparent one down and
    // to the right.
    FillCircle(c, ex - 5 * s, ey - 7 * s, 5 * s, pal::kWhite);
    FillCircle(c, ex + 5 * s, ey + 8 * s, 2.5f * s, WithAlpha(pal::kWhite, 200));
    DrawLine(c, Vec2{ex - 20 * s, ey - 26 * s}, Vec2{ex + 18 * s, ey - 30 * s}, 4 * s, outline);  // lash line
    FillEllipse(c, X(side * 58), Y(200), 14 * s, 7 * s, WithAlpha(pal::kRose, 110));             // blush
  }
  // Mouth: a small smile, or open while talking.
  if (look.mouthOpen) {
    FillEllipse(c, X(0), Y(214), 11 * s, 9 * s, outline);
    FillEllipse(c, X(0), Y(216), 8 * s, 6 * s, Opaque(220, 90, 100));
  } else {
    DrawLine(c, Vec2{X(-9), Y(212)}, Vec2{X(0), Y(216)}, 3 * s, outline);
    DrawLine(c, Vec2{X(0), Y(216)}, Vec2{X(9), Y(212)}, 3 * s, outline);
  }
  // Bangs.
  const std::vector<Vec2> bangs = {{X(-96), Y(150)}, {X(-90), Y(70)}, {X(-40), Y(40)}, {X(30), Y(38)}, {X(92), Y(70)},
                                   {X(98), Y(150)}, {X(76), Y(110)}, {X(58), Y(138)}, {X(44), Y(100)}, {X(16), Y(132)},
                                   {X(0), Y(96)}, {X(-20), Y(130)}, {X(-44), Y(98)}, {X(-62), Y(136)}, {X(-78), Y(108)}};
  FillPolygon(c, bangs, Vertical(Y(40), Shade(look.hair, 1.25f), Y(150), look.hair));
  StrokePolygon(c, bangs, 3 * s, outline);
  DrawLine(c, Vec2{X(-50), Y(60)}, Vec2{X(-10), Y(52)}, 5 * s, WithAlpha(pal::kWhite, 90));  // shine
  // The cowlick: a strand curling up from the crown.
  const Vec2 strand[5] = {{X(4), Y(42)}, {X(10), Y(10)}, {X(30), Y(-14)}, {X(54), Y(-16)}, {X(60), Y(4)}};
  // All outline segments are drawn before any hair segment, so the hair strokes cover the joins
  // between outline segments. Both widths taper per segment: segment 0 is 9 against 6, segment 3
  // is 4.5 against 2.4, so a dark edge stays visible all the way to the tip.
  for (int i = 0; i < 4; ++i) DrawLine(c, strand[i], strand[i + 1], (9.0f - 1.5f * float(i)) * s, outline);
  for (int i = 0; i < 4; ++i) DrawLine(c, strand[i], strand[i + 1], (6.0f - 1.2f * float(i)) * s, look.hair);
  // Hair ribbon.
  FillPolygon(c, {{X(86), Y(70)}, {X(116), Y(48)}, {X(120), Y(92)}}, pal::kRose);
  FillPolygon(c, {{X(86), Y(70)}, {X(96), Y(30)}, {X(70), Y(40)}}, pal::kRose);
  FillCircle(c, X(86), Y(68), 7 * s, Shade(pal::kRose, 0.8f));
}

void DrawFramedCharacter(Canvas& c, const PortraitFrame& f, float cx, float top, float scale,
                         const CharacterLook& look) {
  constexpr float kRadius = 16, kBorder = 3;
  FillRoundRect(c, f.x0, f.y0, f.x1, f.y1, kRadius, Vertical(f.y0, f.backdropTop, f.y1, f.backdropBottom));
  // The figure canvas matches c's size, so figure.At(x, y) reads the pixel that lines up with c's
  // pixel at the same point.
  Canvas figure = Clear(c.width, c.height);
  DrawCharacter(figure, cx, top, scale, look);
  // The figure shows through the frame's inside only, with a soft edge.
  const Sdf inside = RoundRect(f.x0 + kBorder, f.y0 + kBorder, f.x1 - kBorder, f.y1 - kBorder, kRadius - kBorder);
  // The loops are clamped to the canvas because At does no bounds check. Coverage is 0.5 minus the
  // distance to the inset rectangle, so a pixel centre half a unit inside gets full coverage and
  // one on the edge gets half.
  for (int y = std::max(0, int(f.y0)); y < std::min(c.height, int(f.y1) + 1); ++y)
    for (int x = std::max(0, int(f.x0)); x < std::min(c.width, int(f.x1) + 1); ++x)
      c.Blend(x, y, figure.At(x, y), std::clamp(0.5f - inside(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f));
  // The stroke is centred half a border in, so its 3-unit width spans from the frame's outer edge
  // to where the figure's clip begins, covering the soft edge.
  StrokeRoundRect(c, f.x0 + kBorder / 2, f.y0 + kBorder / 2, f.x1 - kBorder / 2, f.y1 - kBorder / 2, kRadius, kBorder,
                  pal::kGold);
}

}  // namespace gen

// Anti-aliased raster drawing: shapes are signed distance functions (negative inside, in pixels),
// filled with a paint that gives the colour at each point. Coverage is 0.5 - distance, clamped.
#pragma once

#include <functional>
#include <vector>

#include "canvas.h"

namespace gen {

struct Vec2 {
  float x = 0, y = 0;
};

using Sdf = std::function<float(float x, float y)>;

// The colour at a point: a plain colour or a gradient.
struct Paint {
  std::function<Rgba(float x, float y)> at;
  Paint(Rgba c) : at([c](float, float) { return c; }) {}  // NOLINT: plain colours convert freely
  explicit Paint(std::function<Rgba(float, float)> f) : at(std::move(f)) {}
};

Paint Vertical(float y0, Rgba c0, float y1, Rgba c1);
Paint Horizontal(float x0, Rgba c0, float x1, Rgba c1);
Paint Radial(float cx, float cy, float radius, Rgba inner, Rgba outer);

// Bounding rectangle of the pixels to visit, [x0, x1) x [y0, y1); clipped to the canvas.
struct Box {
  int x0, y0, x1, y1;
};

void Fill(Canvas& c, Box box, const Sdf& shape, const Paint& paint);

// Shapes.
Sdf Circle(float cx, float cy, float r);
Sdf RoundRect(float x0, float y0, float x1, float y1, float radius);
Sdf Capsule(Vec2 a, Vec2 b, float r);
Sdf Polygon(std::vector<Vec2> points);  // any simple polygon, either winding
Sdf Ellipse(float cx, float cy, float rx, float ry);  // approximate distance, good for filling
Sdf Stroke(Sdf shape, float width);                    // a band of the given width on the outline
Sdf Union(Sdf a, Sdf b);

// Regular star or polygon points around (cx, cy), the first point straight up.
std::vector<Vec2> StarPoints(float cx, float cy, float outer, float inner, int tips, float turnDeg = 0);

// Convenience wrappers that compute their own bounding box.
void FillCircle(Canvas& c, float cx, float cy, float r, const Paint& p);
void FillRing(Canvas& c, float cx, float cy, float r, float width, const Paint& p);
void FillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Paint& p);
void StrokeRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, float width,
                     const Paint& p);
void FillPolygon(Canvas& c, const std::vector<Vec2>& pts, const Paint& p);
void StrokePolygon(Canvas& c, const std::vector<Vec2>& pts, float width, const Paint& p);
void DrawLine(Canvas& c, Vec2 a, Vec2 b, float width, const Paint& p);
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Paint& p);
// A soft light: alpha falls from the colour's alpha at the centre to 0 at radius r.
void Glow(Canvas& c, float cx, float cy, float r, Rgba colour);
// Fills the whole canvas with a paint.
void FillAll(Canvas& c, const Paint& p);

// A coverage mask 0..1, used for text and soft shadows.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> a;
  Mask() = default;
  Mask(int w, int h) : width(w), height(h), a(size_t(w) * size_t(h), 0.0f) {}
  float& At(int x, int y) { return a[size_t(y) * size_t(width) + size_t(x)]; }
  float At(int x, int y) const { return a[size_t(y) * size_t(width) + size_t(x)]; }
};

// Grows the mask by `pad` on every side and blurs it (three box passes of the given radius).
Mask Blurred(const Mask& m, int radius, int pad);
// The mask stretched by (sx, sy) with bilinear sampling.
Mask Resampled(const Mask& m, float sx, float sy);
// Paints the mask onto the canvas with its top-left at (x, y), scaled by opacity.
void DrawMask(Canvas& c, const Mask& m, int x, int y, const Paint& p, float opacity = 1.0f);

}  // namespace gen

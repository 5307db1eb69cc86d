/*
 * Shapes are signed distance functions, negative inside and positive outside, measured in pixels,
 * and colours are Paints evaluated per pixel. Fill walks a box of pixels, turns the distance at
 * each pixel centre into coverage, and blends the paint through Canvas::Blend. Each Fill or Stroke
 * helper pairs a shape with a box big enough for it plus its soft edge. Grey masks take a separate
 * path: Blurred and Resampled transform a mask, and DrawMask composites it through a Paint.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace gen {

namespace {
constexpr float kPi = 3.14159265f;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// The projection parameter t is clamped to the segment's ends; a zero-length segment gives the
// distance to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const float bx = b.x - a.x, by = b.y - a.y;
  const float px = p.x - a.x, py = p.y - a.y;
  const float len2 = bx * bx + by * by;
  const float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(px - bx * t, py - by * t);
}

// The +1 on the far side makes the exclusive end of the box include the last touched pixel.
Box BoundsOf(const std::vector<Vec2>& pts, float pad) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vec2& p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Box{int(std::floor(x0 - pad)), int(std::floor(y0 - pad)), int(std::ceil(x1 + pad)) + 1,
             int(std::ceil(y1 + pad)) + 1};
}

// Two pixels of margin beyond the radii hold the soft edge.
Box Around(float cx, float cy, float rx, float ry) {
  return Box{int(std::floor(cx - rx - 2)), int(std::floor(cy - ry - 2)), int(std::ceil(cx + rx + 2)),
             int(std::ceil(cy + ry + 2))};
}

}  // namespace

Paint Vertical(float y0, Rgba c0, float y1, Rgba c1) {
  // Mix clamps the parameter, so pixels above y0 take c0 and pixels below y1 take c1.
  return Paint([=](float, float y) { return Mix(c0, c1, (y - y0) / (y1 - y0)); });
}

Paint Horizontal(float x0, Rgba c0, float x1, Rgba c1) {
  return Paint([=](float x, float) { return Mix(c0, c1, (x - x0) / (x1 - x0)); });
}

Paint Radial(float cx, float cy, float radius, Rgba inner, Rgba outer) {
  return Paint([=](float x, float y) { return Mix(inner, outer, Length(x - cx, y - cy) / radius); });
}

void Fill(Canvas& c, Box box, const Sdf& shape, const Paint& paint) {
  const int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
  const int x1 = std::min(box.x1, c.width), y1 = std::min(box.y1, c.height);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // A pixel centre on the boundary gets coverage 0.5, one half a pixel or more inside gets 1,
      // and one half a pixel outside gets 0: a one-pixel soft edge.
      const float cover = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
      if (cover > 0.0f) c.Blend(x, y, paint.at(px, py), cover);
    }
  }
}

Sdf Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

Sdf RoundRect(float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // hx and hy are the half-extents of the inner rectangle; rounding it by radius gives the outer
  // shape.
  const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  return [=](float x, float y) {
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    // Outside the inner rectangle this is the length of q's positive part; inside it is the larger
    // negative component. For (0,0)-(10,10) with radius 2, the point (5,5) gives q = (-3,-3) and a
    // value of -3 - 2 = -5.
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf Capsule(Vec2 a, Vec2 b, float r) {
  return [=](float x, float y) { return SegmentDistance(Vec2{x, y}, a, b) - r; };
}

Sdf Polygon(std::vector<Vec2> pts) {
  return [pts = std::move(pts)](float x, float y) {
    float best = 1e9f;
    bool inside = false;
    const size_t n = pts.size();
    // j starts at the last vertex and trails i, so the closing edge from the last point back to
    // the first is included.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec2 a = pts[i], b = pts[j];
      best = std::min(best, SegmentDistance(Vec2{x, y}, a, b));
      // Even-odd crossing test on a ray to the right. The y comparison skips horizontal edges, so
      // the division never meets b.y equal to a.y.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Sdf Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    const float k = Length(dx, dy);
    // At the centre the gradient vanishes, so the smaller radius is used as the distance to the
    // nearest edge.
    if (k == 0.0f) return -std::min(rx, ry);
    // First-order distance: the implicit value over the length of its gradient.
    const float gx = dx / rx, gy = dy / ry;
    // For a circle of radius 10, a point 15 away gives k = 1.5, |g| = 0.15 and a value of 0.5 *
    // 1.5 / 0.15 = 5, which is exact.
    return (k - 1.0f) * k / Length(gx, gy);
  };
}

Sdf Stroke(Sdf shape, float width) {
  // The absolute value makes a band of the given width centred on the shape's boundary.
  return [=](float x, float y) { return std::fabs(shape(x, y)) - width / 2; };
}
Sdf Union(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

std::vector<Vec2> StarPoints(float cx, float cy, float outer, float inner, int tips, float turnDeg) {
  std::vector<Vec2> pts;
  for (int i = 0; i < tips * 2; ++i) {
    // Angles start at the top, turned by turnDeg, and step by 180/tips degrees, alternating
    // between the outer and inner radius; 5 tips give 10 points 36 degrees apart.
    const float a = (turnDeg - 90.0f) * kPi / 180.0f + kPi * float(i) / float(tips);
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(Vec2{cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return pts;
}

void FillCircle(Canvas& c, float cx, float cy, float r, const Paint& p) {
  Fill(c, Around(cx, cy, r, r), Circle(cx, cy, r), p);
}

void FillRing(Canvas& c, float cx, float cy, float r, float width, const Paint& p) {
  Fill(c, Around(cx, cy, r + width, r + width), Stroke(Circle(cx, cy, r), width), p);
}

void FillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Paint& p) {
  // int() truncates and Fill's end is exclusive, so the box reaches one pixel before and two after
  // the corners.
  Fill(c, Box{int(x0) - 1, int(y0) - 1, int(x1) + 2, int(y1) + 2}, RoundRect(x0, y0, x1, y1, radius), p);
}

void StrokeRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, float width,
                     const Paint& p) {
  const int pad = int(width) + 2;
  Fill(c, Box{int(x0) - pad, int(y0) - pad, int(x1) + pad, int(y1) + pad},
       Stroke(RoundRect(x0, y0, x1, y1, radius), width), p);
}

void FillPolygon(Canvas& c, const std::vector<Vec2>& pts, const Paint& p) {
  Fill(c, BoundsOf(pts, 2), Polygon(pts), p);
}

void StrokePolygon(Canvas& c, const std::vector<Vec2>& pts, float width, const Paint& p) {
  Fill(c, BoundsOf(pts, width + 2), Stroke(Polygon(pts), width), p);
}

void DrawLine(Canvas& c, Vec2 a, Vec2 b, float width, const Paint& p) {
  Fill(c, BoundsOf({a, b}, width + 2), Capsule(a, b, width / 2), p);
}

void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Paint& p) {
  Fill(c, Around(cx, cy, rx, ry), Ellipse(cx, cy, rx, ry), p);
}

void Glow(Canvas& c, float cx, float cy, float r, Rgba colour) {
  // Unlike Fill there is no shape. Coverage falls as (1 - d) squared, from 1 at the centre to 0 at
  // r; halfway out it is 0.25.
  const Box b = Around(cx, cy, r, r);
  for (int y = std::max(b.y0, 0); y < std::min(b.y1, c.height); ++y) {
    for (int x = std::max(b.x0, 0); x < std::min(b.x1, c.width); ++x) {
      const float d = Length(x + 0.5f - cx, y + 0.5f - cy) / r;
      if (d < 1.0f) c.Blend(x, y, colour, (1.0f - d) * (1.0f - d));
    }
  }
}

void FillAll(Canvas& c, const Paint& p) {
  for (int y = 0; y < c.height; ++y) {
    // Overwrites each pixel, alpha included, without blending.
    for (int x = 0; x < c.width; ++x) c.At(x, y) = p.at(x + 0.5f, y + 0.5f);
  }
}

// Copies m into a mask grown by pad on each side so the blur can spread outward. Three box-blur
// passes each way approximate a Gaussian. Samples beyond the mask count as zero, yet the sum is
// still divided by 2r+1, so values fade near the border.
Mask Blurred(const Mask& m, int radius, int pad) {
  Mask out(m.width + 2 * pad, m.height + 2 * pad);
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) out.At(x + pad, y + pad) = m.At(x, y);
  }
  if (radius <= 0) return out;
  std::vector<float> line;
  const float norm = 1.0f / float(2 * radius + 1);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < out.height; ++y) {  // horizontal
      // Each row, and each column below, is copied before it is overwritten, so every sum reads
      // values from before that pass.
      line.assign(out.a.begin() + ptrdiff_t(y) * out.width, out.a.begin() + ptrdiff_t(y + 1) * out.width);
      for (int x = 0; x < out.width; ++x) {
        float s = 0;
        for (int k = -radius; k <= radius; ++k) {
          const int xx = x + k;
          if (xx >= 0 && xx < out.width) s += line[size_t(xx)];
        }
        out.At(x, y) = s * norm;
      }
    }
    for (int x = 0; x < out.width; ++x) {  // vertical
      line.resize(size_t(out.height));
      for (int y = 0; y < out.height; ++y) line[size_t(y)] = out.At(x, y);
      for (int y = 0; y < out.height; ++y) {
        float s = 0;
        for (int k = -radius; k <= radius; ++k) {
          const int yy = y + k;
          if (yy >= 0 && yy < out.height) s += line[size_t(yy)];
        }
        out.At(x, y) = s * norm;
      }
    }
  }
  return out;
}

Mask Resampled(const Mask& m, float sx, float sy) {
  // The output size is rounded and never less than one pixel.
  Mask out(std::max(1, int(std::lround(m.width * sx))), std::max(1, int(std::lround(m.height * sy))));
  auto sample = [&](float x, float y) {
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = x - float(ix), fy = y - float(iy);
    auto at = [&](int xx, int yy) {
      // Bilinear sampling in which anything outside the source reads as zero.
      return xx < 0 || yy < 0 || xx >= m.width || yy >= m.height ? 0.0f : m.At(xx, yy);
    };
    return (at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx) * (1 - fy) +
           (at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx) * fy;
  };
  // When shrinking, average several samples per output pixel.
  const int nx = std::max(1, int(std::ceil(1.0f / sx))), ny = std::max(1, int(std::ceil(1.0f / sy)));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float s = 0;
      for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
          // Sub-samples are spread over the output pixel's footprint and mapped back to source
          // centres. At sx = 0.25 (nx = 4), output x = 0 samples source x = 0, 1, 2 and 3.
          s += sample((x + (i + 0.5f) / nx) / sx - 0.5f, (y + (j + 0.5f) / ny) / sy - 0.5f);
        }
      }
      out.At(x, y) = s / float(nx * ny);
    }
  }
  return out;
}

void DrawMask(Canvas& c, const Mask& m, int x, int y, const Paint& p, float opacity) {
  for (int my = 0; my < m.height; ++my) {
    for (int mx = 0; mx < m.width; ++mx) {
      // The mask value times opacity is the coverage. The paint is sampled at canvas positions, so
      // gradients stay in canvas coordinates.
      const float a = m.At(mx, my) * opacity;
      if (a > 0.0f) c.Blend(x + mx, y + my, p.at(x + mx + 0.5f, y + my + 0.5f), a);
    }
  }
}

}  // namespace gen

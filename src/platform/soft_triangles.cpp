#include "platform/soft_triangles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSubBits = 1;  // corners lie on whole pixels, centres on halves
constexpr int64_t kOne = int64_t{1} << kSubBits;
constexpr int64_t kHalf = kOne / 2;
constexpr float kMaxCoordinate = 1 << 20;  // beyond this a corner is refused

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

struct Corner {
  int64_t x, y;  // fixed point
};

// One edge a -> b of a triangle wound so that its inside has every edge function >= 0. A centre
// exactly on the edge counts only for a top edge (horizontal, the inside below) or a left edge.
struct Edge {
  int64_t dx, dy, ax, ay, bias;
  Edge(Corner a, Corner b) : dx(b.x - a.x), dy(b.y - a.y), ax(a.x), ay(a.y) {
    const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    bias = topLeft ? 0 : -1;
  }
  // Narrows [first, last] to the pixels of the row whose centre's y is `yc` (fixed point) that
  // lie inside this edge.
  void Limit(int64_t yc, int64_t& first, int64_t& last) const {
    // E(xc) = dx (yc - ay) - dy (xc - ax) + bias >= 0
    const int64_t k = dx * (yc - ay) + dy * ax + bias;
    if (dy == 0) {
      if (k < 0) last = first - 1;
    } else if (dy > 0) {  // xc <= k / dy
      const int64_t xc = FloorDiv(k, dy);
      last = std::min(last, FloorDiv(xc - kHalf, kOne));
    } else {  // xc >= k / dy
      const int64_t xc = CeilDiv(-k, -dy);
      first = std::max(first, CeilDiv(xc - kHalf, kOne));
    }
  }
};

// A value across the triangle, as a plane over the screen: value(x, y) = at + dx x + dy y.
struct Plane {
  float at = 0, dx = 0, dy = 0;
  float At(float x, float y) const { return at + dx * x + dy * y; }
};

Plane PlaneOf(const Vertex2D* v, float c0, float c1, float c2, float area) {
  Plane p;
  const float x10 = v[1].x - v[0].x, y10 = v[1].y - v[0].y;
  const float x20 = v[2].x - v[0].x, y20 = v[2].y - v[0].y;
  p.dx = ((c1 - c0) * y20 - (c2 - c0) * y10) / area;
  p.dy = ((c2 - c0) * x10 - (c1 - c0) * x20) / area;
  p.at = c0 - p.dx * v[0].x - p.dy * v[0].y;
  return p;
}

// A plane stepped along a row in 16.16, clamped to 0..`top` when read.
struct Stepped {
  int64_t value = 0, step = 0;
  void Start(const Plane& p, float x, float y) {
    value = std::llround(p.At(x, y) * 65536.0f);
    step = std::llround(p.dx * 65536.0f);
  }
  int Read(int top) const { return static_cast<int>(std::clamp<int64_t>(value >> 16, 0, top)); }
  void Next() { value += step; }
};

struct Shading {
  Plane r, g, b, a, u, v;
  bool flat;    // one colour over the whole triangle, nothing else to step
  bool opaque;  // every corner's alpha 255 and no texture transparency
};

inline uint32_t Modulate(uint32_t texel, int r, int g, int b) {
  auto channel = [](uint32_t t, int c) { return t * static_cast<uint32_t>(c) / 255; };
  return (channel((texel >> 16) & 0xFF, r) << 16) | (channel((texel >> 8) & 0xFF, g) << 8) |
         channel(texel & 0xFF, b);
}

void FillSpan(Canvas& canvas, int y, int first, int last, const Shading& s, const Picture* texture,
              PixelRect rect) {
  uint32_t* dest = canvas.pixels + static_cast<size_t>(y) * canvas.pitch;
  const float cx = first + 0.5f, cy = y + 0.5f;
  if (s.flat && s.opaque && !texture) {
    const uint32_t colour = 0xFF000000u | (std::clamp<int>(std::lround(s.r.at), 0, 255) << 16) |
                            (std::clamp<int>(std::lround(s.g.at), 0, 255) << 8) |
                            std::clamp<int>(std::lround(s.b.at), 0, 255);
    std::fill(dest + first, dest + last + 1, colour);
    return;
  }
  Stepped r, g, b, a, u, v;
  r.Start(s.r, cx, cy);
  g.Start(s.g, cx, cy);
  b.Start(s.b, cx, cy);
  a.Start(s.a, cx, cy);
  if (texture) {
    u.Start(s.u, cx, cy);
    v.Start(s.v, cx, cy);
  }
  for (int x = first; x <= last; ++x) {
    uint32_t colour;
    int alpha = a.Read(255);
    if (texture) {
      const uint32_t texel =
          texture->At(rect.x + u.Read(rect.w - 1), rect.y + v.Read(rect.h - 1));
      colour = Modulate(texel, r.Read(255), g.Read(255), b.Read(255));
      if (texture->hasAlpha) alpha = static_cast<int>((texel >> 24) * alpha / 255);
      u.Next();
      v.Next();
    } else {
      colour = (static_cast<uint32_t>(r.Read(255)) << 16) |
               (static_cast<uint32_t>(g.Read(255)) << 8) | static_cast<uint32_t>(b.Read(255));
    }
    if (alpha >= 255)
      dest[x] = 0xFF000000u | colour;
    else if (alpha > 0)
      dest[x] = BlendFaded(colour, dest[x], static_cast<uint32_t>(alpha));
    r.Next();
    g.Next();
    b.Next();
    a.Next();
  }
}

bool Usable(const Vertex2D& v) {
  return std::abs(v.x) < kMaxCoordinate && std::abs(v.y) < kMaxCoordinate;  // false for NaN
}

void DrawTriangle(Canvas& canvas, Vertex2D v0, Vertex2D v1, Vertex2D v2, const Picture* texture,
                  PixelRect rect) {
  if (!Usable(v0) || !Usable(v1) || !Usable(v2)) return;
  // Corners are placed on whole pixels, truncated toward zero, as SDL's software renderer does.
  for (Vertex2D* v : {&v0, &v1, &v2}) {
    v->x = std::trunc(v->x);
    v->y = std::trunc(v->y);
  }
  auto fixed = [](const Vertex2D& v) {
    return Corner{std::llround(v.x * kOne), std::llround(v.y * kOne)};
  };
  Corner c0 = fixed(v0), c1 = fixed(v1), c2 = fixed(v2);
  int64_t area = (c1.x - c0.x) * (c2.y - c0.y) - (c2.x - c0.x) * (c1.y - c0.y);
  if (area == 0) return;
  if (area < 0) {
    std::swap(c1, c2);
    std::swap(v1, v2);
  }
  const Edge edges[3] = {Edge(c0, c1), Edge(c1, c2), Edge(c2, c0)};
  const Vertex2D corners[3] = {v0, v1, v2};
  const float areaF = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
  if (!(std::abs(areaF) > 0)) return;
  Shading s;
  s.r = PlaneOf(corners, v0.r, v1.r, v2.r, areaF);
  s.g = PlaneOf(corners, v0.g, v1.g, v2.g, areaF);
  s.b = PlaneOf(corners, v0.b, v1.b, v2.b, areaF);
  s.a = PlaneOf(corners, v0.a, v1.a, v2.a, areaF);
  if (texture) {
    s.u = PlaneOf(corners, v0.u * rect.w, v1.u * rect.w, v2.u * rect.w, areaF);
    s.v = PlaneOf(corners, v0.v * rect.h, v1.v * rect.h, v2.v * rect.h, areaF);
  }
  s.flat = v0.r == v1.r && v1.r == v2.r && v0.g == v1.g && v1.g == v2.g && v0.b == v1.b &&
           v1.b == v2.b;
  if (s.flat) {
    s.r = {static_cast<float>(v0.r), 0, 0};
    s.g = {static_cast<float>(v0.g), 0, 0};
    s.b = {static_cast<float>(v0.b), 0, 0};
  }
  s.opaque = v0.a == 255 && v1.a == 255 && v2.a == 255 && !(texture && texture->hasAlpha);

  const int64_t top = std::min({c0.y, c1.y, c2.y}), bottom = std::max({c0.y, c1.y, c2.y});
  const int64_t left = std::min({c0.x, c1.x, c2.x}), right = std::max({c0.x, c1.x, c2.x});
  const int rowFirst = static_cast<int>(std::max<int64_t>(FloorDiv(top, kOne), canvas.clip.y));
  const int rowLast = static_cast<int>(
      std::min<int64_t>(FloorDiv(bottom, kOne), canvas.clip.y + canvas.clip.h - 1));
  const int64_t clipFirst = std::max<int64_t>(FloorDiv(left, kOne), canvas.clip.x);
  const int64_t clipLast =
      std::min<int64_t>(FloorDiv(right, kOne), canvas.clip.x + canvas.clip.w - 1);
  for (int y = rowFirst; y <= rowLast; ++y) {
    const int64_t yc = int64_t{y} * kOne + kHalf;
    int64_t first = clipFirst, last = clipLast;
    for (const Edge& e : edges) e.Limit(yc, first, last);
    if (first <= last)
      FillSpan(canvas, y, static_cast<int>(first), static_cast<int>(last), s, texture, rect);
  }
}

}  // namespace

void CanvasTriangles(Canvas& canvas, const Vertex2D* vertices, int count, const Picture* texture,
                     PixelRect textureRect) {
  if (texture && (textureRect.w <= 0 || textureRect.h <= 0)) return;
  for (int i = 0; i + 2 < count; i += 3)
    DrawTriangle(canvas, vertices[i], vertices[i + 1], vertices[i + 2], texture, textureRect);
}

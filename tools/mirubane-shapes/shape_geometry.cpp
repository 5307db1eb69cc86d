/*
 * Turns outlines into evenly spaced points, and points into bullet slots. SampleCurve does the
 * resampling by arc length, and SamplePolyline, the design arcs and the polar curves all go
 * through it. Circle spaces its points by angle instead. Farthest and AddBullets work as a pair:
 * the caller takes the largest Farthest over all of a design's outlines and passes it to each
 * AddBullets call, so every speed is measured against the same distance.
 */
#include "shape_geometry.h"

#include <algorithm>
#include <cmath>

std::vector<Point> SampleCurve(const std::function<Point(float)>& f, int count, bool closed) {
  // Dense samples, then equal steps of arc length along them.
  constexpr int kDense = 4000;
  // 4001 samples of f with a running total of path length; length[kDense] is the whole length.
  std::vector<Point> dense(kDense + 1);
  std::vector<double> length(kDense + 1, 0.0);
  for (int i = 0; i <= kDense; ++i) {
    dense[i] = f(static_cast<float>(i) / kDense);
    if (i > 0)
      length[i] = length[i - 1] + std::hypot(dense[i].x - dense[i - 1].x, dense[i].y - dense[i - 1].y);
  }
  std::vector<Point> points;
  // A closed curve takes count steps around the full length, so the last point stops one step
  // short of the start. An open curve takes count - 1 steps and ends on the endpoint. With count
  // 4: closed gives 0, 1/4, 1/2, 3/4; open gives 0, 1/3, 2/3, 1. Open with count 1 keeps steps at
  // 1 and yields just the start.
  const int steps = closed ? count : std::max(count - 1, 1);
  int at = 0;
  for (int k = 0; k < count; ++k) {
    const double want = length[kDense] * k / steps;
    while (at < kDense && length[at + 1] < want) ++at;
    const double span = at < kDense ? length[at + 1] - length[at] : 0.0;
    // A zero-length span (repeated samples, or the very end) takes u = 0 to avoid dividing by
    // zero.
    const float u = span > 0 ? static_cast<float>((want - length[at]) / span) : 0.0f;
    const Point a = dense[at], b = dense[std::min(at + 1, kDense)];
    points.push_back({a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u});
  }
  return points;
}

std::vector<Point> SamplePolyline(const std::vector<Point>& corners, int count, bool closed) {
  std::vector<Point> path = corners;
  if (closed) path.push_back(corners.front());
  const int segments = static_cast<int>(path.size()) - 1;
  return SampleCurve(
      [&path, segments](float t) {
        // The clamp keeps i at segments - 1 when t = 1, so path[i + 1] stays in range. Four
        // corners closed make a 5-point path with 4 segments; t = 1 gives s = 3.9999 and i = 3.
        const float s = std::min(t * segments, segments - 1e-4f);
        const int i = static_cast<int>(s);
        const float u = s - i;
        return Point{path[i].x + (path[i + 1].x - path[i].x) * u,
                     path[i].y + (path[i + 1].y - path[i].y) * u};
      },
      count, closed);
}

std::vector<Point> Circle(float cx, float cy, float r, int count, float phase) {
  std::vector<Point> points;
  for (int k = 0; k < count; ++k) {
    // Points are spaced by angle, the first at phase, and the start is not repeated.
    const float a = phase + 6.2831853f * k / count;
    points.push_back({cx + r * cosf(a), cy + r * sinf(a)});
  }
  return points;
}

float Farthest(const std::vector<Point>& points) {
  float far = 0.0f;
  for (const Point& p : points) far = std::max(far, std::hypot(p.x, p.y));
  return far;
}

void AddBullets(BulletShape& shape, int& used, const std::vector<Point>& points,
                const BulletLook& look, float farthest) {
  // Kinds 2 and 6 move by -sin, so their headings need mirroring.
  const bool climbs = look.kind == 2 || look.kind == 6;
  for (const Point& p : points) {
    if (used >= kShapeBullets) return;
    // A point's distance as a fraction 0..1 of the design's farthest point.
    const float distance = std::hypot(p.x, p.y) / farthest;
    // Screen y grows downward; climbing kinds move by -sin, the others by +sin.
    const float screenY = -p.y;
    shape.kind[used] = look.kind;
    shape.image[used] = look.image;
    shape.size[used] = look.size;
    // With topSpeed 4.5, a point at distance 0.2 would get 0.9 and is raised to 1.5.
    shape.speed[used] = std::clamp(look.topSpeed * distance, 1.5f, 5.0f);
    // A point above the centre (p.y > 0) gets a negative screen heading for +sin kinds. Climbing
    // kinds get the positive angle, which their -sin motion also turns upward.
    shape.angle[used] = atan2f(climbs ? -screenY : screenY, p.x);
    ++used;
  }
}

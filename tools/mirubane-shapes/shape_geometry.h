// Outlines in a unit box (y up), sampled into points, and points turned into the bullets of a
// shape file: every bullet starts at the block's centre, so a point's direction becomes the
// bullet's heading and its distance the bullet's speed, and the outline grows as they fly.
#pragma once

#include <functional>
#include <vector>

#include "play/shape_file.h"

struct Point {
  float x, y;
};

// `count` points at equal distances along the curve f(t), t in 0..1 (closed: the end meets the
// start, which is not repeated).
std::vector<Point> SampleCurve(const std::function<Point(float)>& f, int count, bool closed);
// `count` points at equal distances along a polyline through `corners`.
std::vector<Point> SamplePolyline(const std::vector<Point>& corners, int count, bool closed);
// A circle of `count` points of radius r about (cx, cy), starting at angle `phase` radians.
std::vector<Point> Circle(float cx, float cy, float r, int count, float phase = 0.0f);

// How the bullets of one design look and move.
struct BulletLook {
  int kind;       // 1, 2, 5 or 6 (2 and 6 climb: their headings are mirrored so the shape stands up)
  int image;      // a round picture: 0..9 (24 px) for kinds drawn at full size, 10..14 (48 px) for
                  // kind 5, drawn at half size, so that the disc shown is the hit circle
  float size;     // 4..12
  float topSpeed; // speed of the outermost point, at most 5
};

// Appends the points as bullets to `shape` after the `used` slots already filled (at most 200 in
// all). The farthest point flies at look.topSpeed; none slower than 1.5.
void AddBullets(BulletShape& shape, int& used, const std::vector<Point>& points,
                const BulletLook& look, float farthest);
// The largest distance of any point from the origin.
float Farthest(const std::vector<Point>& points);

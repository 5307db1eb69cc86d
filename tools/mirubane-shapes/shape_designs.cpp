// The designs: rings, stars, hearts, flowers, spirals, waves, letters and pictures, drawn in a
// unit box with y up. Files 001..028 serve pattern 12 (kinds as written), 029 pattern 17 (every
// bullet becomes a returning one).
#include "shape_designs.h"

#include <algorithm>
#include <cmath>

#include "shape_geometry.h"

namespace {

// Float pi, used for every angle in radians below.
constexpr float kPi = 3.14159265f;

// Points of one outline plus the look that every bullet made from them gets. A design is a list of
// parts, all scaled against the farthest point of the whole design.
struct Part {
  std::vector<Point> points;
  BulletLook look;
};
using Design = std::vector<Part> (*)();

// The radius is a function of the angle in radians. The closed curve is resampled at equal arc
// length, so the points are spaced evenly along the outline rather than evenly in angle.
std::vector<Point> Polar(float (*radius)(float), int count) {
  return SampleCurve(
      [radius](float t) {
        const float a = 2 * kPi * t;
        const float r = radius(a);
        return Point{r * cosf(a), r * sinf(a)};
      },
      count, true);
}

// Alternating outer and inner corners, the first pointing up.
std::vector<Point> StarCorners(int points, float inner) {
  std::vector<Point> corners;
  // There are 2*points corners, pi/points apart. Even k are outer corners at radius 1, odd k inner
  // ones. For points = 5: 90° outer, 126° inner, 162° outer, and so on.
  for (int k = 0; k < 2 * points; ++k) {
    const float a = kPi / 2 + kPi * k / points;
    const float r = k % 2 ? inner : 1.0f;
    corners.push_back({r * cosf(a), r * sinf(a)});
  }
  return corners;
}

// The arc is open, so both end angles get a point. With from greater than to it runs clockwise;
// LetterB's pi/2 to -pi/2 traces the right-hand side.
std::vector<Point> Arc(float cx, float cy, float r, float from, float to, int count) {
  return SampleCurve(
      [=](float t) {
        const float a = from + (to - from) * t;
        return Point{cx + r * cosf(a), cy + r * sinf(a)};
      },
      count, false);
}

// The radius grows from 0.3 to 1 while the angle turns by twist radians from turn. A negative
// twist winds the other way.
std::vector<Point> Arm(float turn, float twist, int count) {
  return SampleCurve(
      [=](float t) {
        const float r = 0.3f + 0.7f * t, a = turn + twist * t;
        return Point{r * cosf(a), r * sinf(a)};
      },
      count, false);
}

// a is taken by value, extended and returned.
std::vector<Point> Join(std::vector<Point> a, const std::vector<Point>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Leaves out the points close to the centre, where every bullet would start alike.
std::vector<Point> AwayFromCentre(const std::vector<Point>& points, float radius) {
  std::vector<Point> kept;
  for (const Point& p : points)
    if (std::hypot(p.x, p.y) >= radius) kept.push_back(p);
  return kept;
}

std::vector<Part> DoubleRing() {
  // The inner ring is shifted by pi/40, half of the 2pi/40 step, so its bullets sit between those
  // of the outer ring.
  return {{Circle(0, 0, 1.0f, 40), {1, 0, 8, 4.0f}},
          {Circle(0, 0, 0.7f, 40, kPi / 40), {1, 1, 8, 4.0f}}};
}
std::vector<Part> FivePointStar() {
  return {{SamplePolyline(StarCorners(5, 0.42f), 100, true), {1, 2, 6, 4.5f}}};
}
std::vector<Part> Heart() {
  return {{SampleCurve(
               [](float t) {
                 // The heart curve is divided by 17. Its tip is at a = pi: y = (-13 - 5 + 2 - 1 +
                 // 2)/17 = -15/17.
                 const float a = 2 * kPi * t, s = sinf(a);
                 return Point{16 * s * s * s / 17,
                              (13 * cosf(a) - 5 * cosf(2 * a) - 2 * cosf(3 * a) - cosf(4 * a) + 2) / 17};
               },
               100, true),
           {1, 3, 7, 4.0f}}};
}
std::vector<Part> FivePetals() {
  // The radius runs from 0.3 to 1.0 with five petals; the phase term puts one petal on the
  // downward axis (a = 3pi/2).
  return {{Polar([](float a) { return 0.65f + 0.35f * cosf(5 * a + kPi / 2); }, 120), {1, 4, 6, 4.5f}},
          {Circle(0, 0, 0.3f, 20), {1, 5, 8, 4.5f}}};
}
std::vector<Part> ThreeArmSpiral() {
  std::vector<Part> parts;
  // Three arms a third of a turn apart, each turning 2.5 rad over 50 points.
  for (int arm = 0; arm < 3; ++arm) parts.push_back({Arm(2 * kPi * arm / 3, 2.5f, 50), {1, 6, 6, 4.5f}});
  return parts;
}
std::vector<Part> WavyRing() {
  // The radius runs from 0.7 to 1.0 with eight bumps.
  return {{Polar([](float a) { return 0.85f + 0.15f * sinf(8 * a); }, 128), {5, 10, 8, 5.0f}}};
}
std::vector<Part> Square() {
  return {{SamplePolyline({{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 96, true), {1, 8, 6, 4.0f}}};
}
std::vector<Part> RisingTriangle() {
  // The inner corners at radius 0.5 lie exactly on the edges: the midpoint of the 90°–210° edge is
  // cos 60° = 0.5 from the centre. So this is a plain upright triangle.
  return {{SamplePolyline(StarCorners(3, 0.5f), 90, true), {2, 9, 7, 3.5f}}};
}
std::vector<Part> Hexagram() {
  // Three-point circles are triangle corners: up starts with its apex at the top, down with its
  // apex at the bottom.
  const auto up = Circle(0, 0, 1, 3, kPi / 2), down = Circle(0, 0, 1, 3, -kPi / 2);
  return {{SamplePolyline(up, 60, true), {1, 0, 6, 4.5f}},
          {SamplePolyline(down, 60, true), {1, 1, 6, 4.5f}}};
}
std::vector<Part> ConcentricRings() {
  // The 0.1 and 0.2 rad phases stagger the three rings against each other.
  return {{Circle(0, 0, 1.0f, 48), {5, 12, 6, 5.0f}},
          {Circle(0, 0, 0.66f, 36, 0.1f), {5, 13, 6, 5.0f}},
          {Circle(0, 0, 0.36f, 24, 0.2f), {5, 14, 6, 5.0f}}};
}
std::vector<Part> LetterX() {
  // The diagonals cross at the centre, so points within 0.2 of it are removed from both.
  return {{AwayFromCentre(Join(SamplePolyline({{-1, -1}, {1, 1}}, 50, false),
                               SamplePolyline({{-1, 1}, {1, -1}}, 50, false)),
                          0.2f),
           {1, 0, 7, 4.5f}}};
}
std::vector<Part> LetterM() {
  return {{SamplePolyline({{-0.8f, -1}, {-0.8f, 1}, {0, 0.1f}, {0.8f, 1}, {0.8f, -1}}, 100, false),
           {1, 1, 6, 4.5f}}};
}
std::vector<Part> LetterB() {
  // Each bowl runs from the stem at x = -0.6, around an arc down the right side, and back to the
  // stem. The top bowl goes from (0.1, 1) to (0.1, 0); the bottom bowl's centre sits a little
  // further right.
  std::vector<Point> top = {{-0.6f, 1}};
  top = Join(top, Arc(0.1f, 0.5f, 0.5f, kPi / 2, -kPi / 2, 20));
  top.push_back({-0.6f, 0});
  std::vector<Point> bottom = {{-0.6f, 0}};
  bottom = Join(bottom, Arc(0.15f, -0.5f, 0.5f, kPi / 2, -kPi / 2, 20));
  bottom.push_back({-0.6f, -1});
  return {{SamplePolyline({{-0.6f, -1}, {-0.6f, 1}}, 30, false), {1, 2, 6, 4.5f}},
          {SamplePolyline(top, 50, false), {1, 2, 6, 4.5f}},
          {SamplePolyline(bottom, 55, false), {1, 2, 6, 4.5f}}};
}
std::vector<Part> Smile() {
  // Two eyes of 8 points each; the mouth arc runs from about 207° to 333° below the centre.
  return {{Circle(0, 0, 1.0f, 60), {1, 3, 6, 4.5f}},
          {Circle(-0.35f, 0.35f, 0.12f, 8), {1, 4, 5, 4.5f}},
          {Circle(0.35f, 0.35f, 0.12f, 8), {1, 4, 5, 4.5f}},
          {Arc(0, 0, 0.55f, kPi * 1.15f, kPi * 1.85f, 22), {1, 5, 5, 4.5f}}};
}
// A spirograph (hypotrochoid) that stays clear of the centre.
std::vector<Part> Spirograph() {
  return {{SampleCurve(
               [](float t) {
                 const float a = 2 * kPi * t;
                 // The distance from the centre stays between 0.7 - 0.3 = 0.4 and 0.7 + 0.3 = 1.0.
                 return Point{0.7f * cosf(a) + 0.3f * cosf(4 * a),
                              0.7f * sinf(a) - 0.3f * sinf(4 * a)};
               },
               160, true),
           {1, 4, 5, 4.5f}}};
}
std::vector<Part> EightPetals() {
  // The radius runs from 0.4 to 1.0 with eight petals.
  return {{Polar([](float a) { return 0.7f + 0.3f * cosf(8 * a); }, 128), {2, 5, 6, 3.0f}}};
}
std::vector<Part> FiveArmSpiral() {
  std::vector<Part> parts;
  // Five arms of 30 points each (150 bullets), wound the opposite way to ThreeArmSpiral.
  for (int arm = 0; arm < 5; ++arm) parts.push_back({Arm(2 * kPi * arm / 5, -3.0f, 30), {5, 14, 6, 5.0f}});
  return parts;
}
std::vector<Part> Diamonds() {
  // Two nested diamonds, the inner one at half the size.
  return {{SamplePolyline({{0, 1}, {0.65f, 0}, {0, -1}, {-0.65f, 0}}, 80, true), {1, 7, 6, 4.5f}},
          {SamplePolyline({{0, 0.5f}, {0.33f, 0}, {0, -0.5f}, {-0.33f, 0}}, 40, true), {1, 8, 6, 4.5f}}};
}
std::vector<Part> SixPointStar() {
  return {{SamplePolyline(StarCorners(6, 0.5f), 108, true), {2, 8, 6, 3.5f}}};
}
std::vector<Part> Clover() {
  // |cos 2a| gives four lobes on the axes, with the radius between 0.35 and 1.0.
  return {{Polar([](float a) { return 0.35f + 0.65f * fabsf(cosf(2 * a)); }, 128), {1, 4, 6, 4.5f}}};
}
std::vector<Part> RingOfRings() {
  std::vector<Part> parts;
  // Seven small rings on radius 0.65, starting at the top, each ring with its own image 0..6.
  for (int k = 0; k < 7; ++k) {
    const float a = kPi / 2 + 2 * kPi * k / 7;
    parts.push_back({Circle(0.65f * cosf(a), 0.65f * sinf(a), 0.3f, 16), {1, k, 6, 4.5f}});
  }
  return parts;
}
std::vector<Part> Crescent() {
  // Both arcs meet at the horns: the outer one ends at (cos 0.8727, sin 0.8727) ≈ (0.643, 0.766),
  // and the inner one ends at (0.4 + 0.804·cos 1.2636, 0.804·sin 1.2636) ≈ (0.643, 0.766). The
  // opening faces right.
  return {{Arc(0, 0, 1.0f, 0.8727f, 2 * kPi - 0.8727f, 70), {1, 1, 7, 4.5f}},
          {Arc(0.4f, 0, 0.804f, 1.2636f, 2 * kPi - 1.2636f, 50), {1, 1, 7, 4.5f}}};
}
std::vector<Part> ArrowDown() {
  // The head closes itself by repeating its first corner under open sampling. The shaft runs from
  // y = 1 to y = 0.1, but its points nearer than 0.2 are removed, so it stops at y = 0.2.
  return {{SamplePolyline({{-0.6f, 0.1f}, {0, -1}, {0.6f, 0.1f}, {-0.6f, 0.1f}}, 60, false), {1, 2, 7, 4.5f}},
          {AwayFromCentre(SamplePolyline({{0, 1}, {0, 0.1f}}, 24, false), 0.2f), {1, 2, 7, 4.5f}}};
}
std::vector<Part> Peanut() {
  // The radius runs from 0.2 to 1.0, with two lobes to the left and right.
  return {{Polar([](float a) { return 0.6f + 0.4f * cosf(2 * a); }, 120), {5, 13, 6, 5.0f}}};
}
std::vector<Part> PentagonStar() {
  const auto corners = Circle(0, 0, 1, 5, kPi / 2);
  std::vector<Point> star;
  // The indices (2k) % 5 visit the corners 0, 2, 4, 1, 3, drawing a pentagram inside the pentagon.
  for (int k = 0; k < 5; ++k) star.push_back(corners[(2 * k) % 5]);
  return {{SamplePolyline(corners, 75, true), {1, 4, 6, 4.5f}},
          {SamplePolyline(star, 100, true), {1, 5, 5, 4.5f}}};
}
std::vector<Part> Limacon() {
  // The radius runs from 0.1 to 1.0, with the large side up.
  return {{Polar([](float a) { return 0.55f + 0.45f * sinf(a); }, 120), {2, 6, 7, 3.5f}}};
}
std::vector<Part> Sun() {
  std::vector<Point> rays;
  for (int k = 0; k < 12; ++k) {
    const float a = 2 * kPi * k / 12;
    // Each of the 12 rays runs from radius 0.65 to 1 in 8 points, 96 in all, around a 40-point
    // disc of radius 0.5.
    const auto ray = SamplePolyline({{0.65f * cosf(a), 0.65f * sinf(a)}, {cosf(a), sinf(a)}}, 8, false);
    rays = Join(rays, ray);
  }
  return {{Circle(0, 0, 0.5f, 40), {1, 7, 6, 4.5f}}, {rays, {1, 8, 5, 4.5f}}};
}
std::vector<Part> Waves() {
  std::vector<Part> parts;
  const float rows[3] = {0.6f, 0.0f, -0.6f};
  const int kWaveImages[3] = {9, 0, 1};
  for (int i = 0; i < 3; ++i) {
    const float c = rows[i];
    // Rows at y 0.6, 0 and -0.6 with amplitude 0.15. The 0.15 cut only removes points of the
    // middle row near x = 0.
    parts.push_back({AwayFromCentre(SampleCurve(
                                        [c](float t) {
                                          const float x = -1 + 2 * t;
                                          return Point{x, c + 0.15f * sinf(3 * kPi * x)};
                                        },
                                        50, false),
                                    0.15f),
                     {1, kWaveImages[i], 6, 4.5f}});
  }
  return parts;
}
// Pattern 17's file: every bullet returns, so a galaxy that opens and falls back in.
std::vector<Part> Galaxy() {
  // Two arms half a turn apart, each turning 4 rad, around a 40-point ring of radius 0.4.
  return {{Arm(0, 4.0f, 60), {6, 2, 6, 3.0f}},
          {Arm(kPi, 4.0f, 60), {6, 3, 6, 3.0f}},
          {Circle(0, 0, 0.4f, 40), {6, 4, 8, 3.0f}}};
}

// Index i makes file i + 1, so the order here is the file order, ending with Galaxy for file 029.
constexpr Design kDesigns[kShapeFileCount] = {
    DoubleRing,   FivePointStar, Heart,       FivePetals,   ThreeArmSpiral, WavyRing,
    Square,       RisingTriangle, Hexagram,   ConcentricRings, LetterX,     LetterM,
    LetterB,      Smile,         Spirograph,   EightPetals,  FiveArmSpiral,  Diamonds,
    SixPointStar, Clover,        RingOfRings, Crescent,     ArrowDown,      Peanut,
    PentagonStar, Limacon,       Sun,         Waves,        Galaxy,
};

}  // namespace

void MakeShapeDesign(int index, BulletShape& shape) {
  // The shape is reset first, so an index out of range leaves an empty shape.
  shape = BulletShape{};
  if (index < 0 || index >= kShapeFileCount) return;
  const std::vector<Part> parts = kDesigns[index]();
  float farthest = 0.0f;
  // One farthest value for all parts puts every part on the same scale. Each bullet's speed is
  // still its own part's topSpeed times its distance divided by farthest.
  for (const Part& part : parts) farthest = std::max(farthest, Farthest(part.points));
  int used = 0;
  // Parts fill slots in order; once AddBullets reaches kShapeBullets, any points after that are
  // dropped.
  for (const Part& part : parts) AddBullets(shape, used, part.points, part.look, farthest);
}

// AddDecalAnchors (mesh3d.h): bases that carry details, and the details lying on them, share one
// sorting depth.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/mesh3d.h"

namespace {

constexpr size_t kMaxDecalSearchTriangles = 2048;
// How high above its base a detail may lie, as a part of the base's smaller side, and how far
// below it a corner may dip (a tenth of that).
constexpr float kLiftPart = 0.1f;
constexpr float kDipPart = 0.1f;
// Faces whose unit normals round to the same thousandths and whose planes lie within a
// ten-thousandth of the model's size of each other count as coplanar.
constexpr float kNormalStep = 1e-3f;
constexpr float kOffsetPart = 1e-4f;

// Coplanar triangles facing one way: their plane, extent in it, area and centre.
struct Base {
  Vec3 normal, u, v;  // u, v span the plane
  float offset = 0;   // Dot(normal, p) for the plane's points
  float minU = 0, maxU = 0, minV = 0, maxV = 0;
  float area = 0;
  Vec3 weightedCentre;  // sum of triangle centres times their areas
  bool hasExtent = false;
  uint32_t anchor = kNoAnchor;
};

void Extend(Base& b, Vec3 p) {
  const float pu = Dot(b.u, p), pv = Dot(b.v, p);
  if (!b.hasExtent) {
    b.minU = b.maxU = pu;
    b.minV = b.maxV = pv;
    b.hasExtent = true;
    return;
  }
  b.minU = std::min(b.minU, pu);
  b.maxU = std::max(b.maxU, pu);
  b.minV = std::min(b.minV, pv);
  b.maxV = std::max(b.maxV, pv);
}

// The mean height of the corners above base `b` when the triangle lies on it, else a negative value.
float HeightOn(const Base& b, const Vec3 (&corner)[3], Vec3 normal) {
  if (Dot(normal, b.normal) < -0.01f) return -1;  // faces into the base
  const float lift = kLiftPart * std::min(b.maxU - b.minU, b.maxV - b.minV);
  const float dip = kDipPart * lift;
  float sum = 0;
  for (const Vec3& p : corner) {
    const float h = Dot(b.normal, p) - b.offset;
    const float pu = Dot(b.u, p), pv = Dot(b.v, p);
    if (!(h >= -dip && h <= lift)) return -1;
    if (pu < b.minU - dip || pu > b.maxU + dip || pv < b.minV - dip || pv > b.maxV + dip) return -1;
    sum += h;
  }
  return sum / 3;
}

}  // namespace

void AddDecalAnchors(Mesh3D& mesh) {
  const size_t count = mesh.triangles.size();
  if (count == 0 || count > kMaxDecalSearchTriangles) return;
  // The model's size, from the corners its faces use (the reader keeps only finite ones there).
  Vec3 low = mesh.positions[mesh.triangles[0].vertex[0]], high = low;
  for (const Mesh3DTriangle& tri : mesh.triangles)
    for (uint32_t v : tri.vertex) {
      const Vec3 p = mesh.positions[v];
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
  const float offsetStep = std::max(Length(high - low) * kOffsetPart, 1e-6f);

  // Group the triangles into bases.
  std::vector<Base> bases;
  std::vector<int> baseOf(count, -1);
  std::vector<Vec3> normals(count);
  std::vector<float> areas(count, 0);
  std::map<std::array<long long, 4>, int> found;
  auto corners = [&](size_t t, Vec3 (&out)[3]) {
    for (int k = 0; k < 3; ++k) out[k] = mesh.positions[mesh.triangles[t].vertex[k]];
  };
  for (size_t t = 0; t < count; ++t) {
    Vec3 p[3];
    corners(t, p);
    const Vec3 across = Cross(p[1] - p[0], p[2] - p[0]);
    const float twiceArea = Length(across);
    if (!(twiceArea > 0) || !std::isfinite(twiceArea)) continue;
    const Vec3 n = across * (1.0f / twiceArea);
    normals[t] = n;
    areas[t] = twiceArea / 2;
    const std::array<long long, 4> key = {std::llround(n.x / kNormalStep), std::llround(n.y / kNormalStep),
                                          std::llround(n.z / kNormalStep), std::llround(Dot(n, p[0]) / offsetStep)};
    auto [at, added] = found.emplace(key, static_cast<int>(bases.size()));
    if (added) {
      Base b;
      b.normal = n;
      b.offset = Dot(n, p[0]);
      b.u = Normalised(Cross(n, std::fabs(n.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
      b.v = Cross(n, b.u);
      bases.push_back(b);
    }
    Base& b = bases[static_cast<size_t>(at->second)];
    baseOf[t] = at->second;
    for (const Vec3& q : p) Extend(b, q);
    b.area += areas[t];
    b.weightedCentre = b.weightedCentre + (p[0] + p[1] + p[2]) * (areas[t] / 3);
  }

  // Each triangle lying on other bases takes the largest of them.
  std::vector<int> restsOn(count, -1);
  std::vector<float> lift(count, 0);
  for (size_t t = 0; t < count; ++t) {
    if (baseOf[t] < 0) continue;
    Vec3 p[3];
    corners(t, p);
    for (size_t b = 0; b < bases.size(); ++b) {
      if (static_cast<int>(b) == baseOf[t] || !(bases[b].area > areas[t])) continue;
      if (restsOn[t] >= 0 && bases[b].area <= bases[static_cast<size_t>(restsOn[t])].area) continue;
      const float h = HeightOn(bases[b], p, normals[t]);
      if (h > 0) {
        restsOn[t] = static_cast<int>(b);
        lift[t] = h;
      }
    }
  }

  // A base that itself lies on a larger one hands its details down to that one.
  for (size_t t = 0; t < count; ++t) {
    for (int hops = 0; restsOn[t] >= 0 && hops < 8; ++hops) {
      const size_t under = static_cast<size_t>(restsOn[t]);
      const auto first = std::find(baseOf.begin(), baseOf.end(), static_cast<int>(under));
      const int deeper = restsOn[static_cast<size_t>(first - baseOf.begin())];
      if (deeper < 0) break;
      Vec3 p[3];
      corners(t, p);
      const Base& root = bases[static_cast<size_t>(deeper)];
      lift[t] = (Dot(root.normal, p[0]) + Dot(root.normal, p[1]) + Dot(root.normal, p[2])) / 3 - root.offset;
      restsOn[t] = deeper;
    }
  }

  for (size_t t = 0; t < count; ++t) {
    if (restsOn[t] < 0) continue;
    Base& b = bases[static_cast<size_t>(restsOn[t])];
    if (b.anchor == kNoAnchor) {
      b.anchor = static_cast<uint32_t>(mesh.anchors.size());
      mesh.anchors.push_back(b.weightedCentre * (1.0f / b.area));
    }
    mesh.triangles[t].anchor = b.anchor;
    mesh.triangles[t].lift = lift[t];
  }
  for (size_t t = 0; t < count; ++t) {
    const int b = baseOf[t];
    if (b >= 0 && restsOn[t] < 0 && bases[static_cast<size_t>(b)].anchor != kNoAnchor)
      mesh.triangles[t].anchor = bases[static_cast<size_t>(b)].anchor;
  }
}

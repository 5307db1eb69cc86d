#include "platform/model3d_run.h"

#include <algorithm>
#include <cmath>

namespace {

// A vertex on its way to the screen: view position and the attributes carried through clipping.
struct ClipVertex {
  Vec3 view;
  float r, g, b, a, u, v;
};

// Inside where a x + b y + c z + d >= 0 in view space.
struct Plane {
  float a, b, c, d;
  float Distance(Vec3 p) const { return a * p.x + b * p.y + c * p.z + d; }
};

constexpr float kGuardX = kScreenCentreX + kGuardBandPixels;
constexpr float kGuardY = kScreenCentreY + kGuardBandPixels;
constexpr Plane kClipPlanes[] = {
    {0, 0, 1, -kNearPlane},         {-kFocalPixels, 0, kGuardX, 0}, {kFocalPixels, 0, kGuardX, 0},
    {0, -kFocalPixels, kGuardY, 0}, {0, kFocalPixels, kGuardY, 0},
};
// A triangle clipped by five planes has at most 8 corners; rounding can add a few more, and
// any beyond this are dropped.
constexpr int kMaxClipVertices = 16;

ClipVertex Lerp(const ClipVertex& p, const ClipVertex& q, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  return {{mix(p.view.x, q.view.x), mix(p.view.y, q.view.y), mix(p.view.z, q.view.z)},
          mix(p.r, q.r),
          mix(p.g, q.g),
          mix(p.b, q.b),
          mix(p.a, q.a),
          mix(p.u, q.u),
          mix(p.v, q.v)};
}

// One step of polygon clipping against a plane; returns the count written to `out`.
int ClipAgainst(const ClipVertex* in, int count, const Plane& plane, ClipVertex* out) {
  int written = 0;
  for (int i = 0; i < count; ++i) {
    const ClipVertex& p = in[i];
    const ClipVertex& q = in[(i + 1) % count];
    const float dp = plane.Distance(p.view), dq = plane.Distance(q.view);
    if (dp >= 0 && written < kMaxClipVertices) out[written++] = p;
    if ((dp >= 0) != (dq >= 0) && written < kMaxClipVertices)
      out[written++] = Lerp(p, q, dp / (dp - dq));
  }
  return written;
}

// True when the whole triangle lies behind the near plane, beyond the far plane or beyond one
// edge of the screen.
bool OutsideView(Vec3 p, Vec3 q, Vec3 r) {
  auto all = [&](auto outside) { return outside(p) && outside(q) && outside(r); };
  return all([](Vec3 v) { return v.z < kNearPlane; }) ||
         all([](Vec3 v) { return v.z > kFarPlane; }) ||
         all([](Vec3 v) { return kFocalPixels * v.x > kScreenCentreX * v.z; }) ||
         all([](Vec3 v) { return -kFocalPixels * v.x > kScreenCentreX * v.z; }) ||
         all([](Vec3 v) { return kFocalPixels * v.y > kScreenCentreY * v.z; }) ||
         all([](Vec3 v) { return -kFocalPixels * v.y > kScreenCentreY * v.z; });
}

// 0..1 to 0..255; NaN gives 0.
uint8_t ToByte(float x) {
  const float unit = x > 0 ? (x < 1 ? x : 1) : 0;
  return static_cast<uint8_t>(std::lround(unit * 255));
}

Vertex2D ToScreen(const ClipVertex& c) {
  Vertex2D out;
  out.x = ScreenX(c.view);
  out.y = ScreenY(c.view);
  out.r = ToByte(c.r);
  out.g = ToByte(c.g);
  out.b = ToByte(c.b);
  out.a = ToByte(c.a);
  out.u = c.u;
  out.v = c.v;
  return out;
}

bool IsFinite(const Vertex2D& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Clips a lit triangle to the view and appends the pieces, as a fan, to the run.
void EmitTriangle(DrawRun3D& run, const ClipVertex (&corners)[3], float depth, int image) {
  ClipVertex a[kMaxClipVertices], b[kMaxClipVertices];
  std::copy(corners, corners + 3, a);
  int count = 3;
  for (const Plane& plane : kClipPlanes) {
    if (std::all_of(a, a + count, [&](const ClipVertex& c) { return plane.Distance(c.view) >= 0; }))
      continue;
    count = ClipAgainst(a, count, plane, b);
    std::copy(b, b + count, a);
    if (count < 3) return;
  }
  Vertex2D screen[kMaxClipVertices];
  for (int i = 0; i < count; ++i) {
    screen[i] = ToScreen(a[i]);
    if (!IsFinite(screen[i])) return;
  }
  for (int i = 1; i + 1 < count; ++i) {
    if (run.triangles.size() >= static_cast<size_t>(kMaxRunTriangles)) return;
    run.triangles.push_back({{screen[0], screen[i], screen[i + 1]}, depth, image});
  }
}

ClipVertex LitCorner(const Mesh3DMaterial& m, const Scene3D& scene, Vec3 world, Vec3 view,
                     Vec3 normal, float u, float v) {
  const float light = m.ambient * kAmbientLight +
                      m.diffuse * DiffuseLight(scene.lights, world, normal) + m.emissive;
  const float keep = FogFactor(scene.fog, view.z);
  auto channel = [&](float colour, float fogColour) {
    return std::min(colour * light, 1.0f) * keep + fogColour * (1 - keep);
  };
  ClipVertex out;
  out.view = view;
  out.r = channel(m.r, scene.fog.r);
  out.g = channel(m.g, scene.fog.g);
  out.b = channel(m.b, scene.fog.b);
  out.a = m.a;
  out.u = u;
  out.v = v;
  return out;
}

}  // namespace

void AppendMeshToRun(DrawRun3D& run, const Mesh3D& mesh, Vec3 position, const Scene3D& scene) {
  run.view.resize(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i)
    run.view[i] = ToView(scene.camera, mesh.positions[i] + position);
  for (const Mesh3DTriangle& tri : mesh.triangles) {
    if (run.triangles.size() >= static_cast<size_t>(kMaxRunTriangles)) return;
    const Vec3 p = run.view[tri.vertex[0]], q = run.view[tri.vertex[1]],
               r = run.view[tri.vertex[2]];
    if (OutsideView(p, q, r)) continue;
    // Seen from the eye at the view origin, clockwise corners give a negative triple product.
    const float facing = Dot(p, Cross(q, r));
    const float depth = tri.anchor == kNoAnchor
                            ? (p.z + q.z + r.z) / 3
                            : ToView(scene.camera, mesh.anchors[tri.anchor] + position).z - tri.lift;
    if (!std::isfinite(facing) || !std::isfinite(depth)) continue;
    const Mesh3DMaterial& m = mesh.materials[tri.material];
    const bool back = !(facing < 0);
    if (back && !m.doubleSided) continue;
    ClipVertex corners[3];
    for (int k = 0; k < 3; ++k) {
      const Vec3 normal = back ? tri.normal[k] * -1.0f : tri.normal[k];
      corners[k] = LitCorner(m, scene, mesh.positions[tri.vertex[k]] + position,
                             run.view[tri.vertex[k]], normal, tri.u[k], tri.v[k]);
    }
    EmitTriangle(run, corners, depth, m.image);
  }
}

void FlushRun(DrawRun3D& run, TriangleSinkFn sink) {
  const size_t count = run.triangles.size();
  if (count == 0) return;
  run.keys.resize(count);
  for (size_t i = 0; i < count; ++i)
    run.keys[i] = {run.triangles[i].depth, static_cast<uint32_t>(i)};
  std::sort(run.keys.begin(), run.keys.end(), [](const auto& x, const auto& y) {
    return x.depth > y.depth || (x.depth == y.depth && x.order < y.order);
  });
  run.vertices.resize(count * 3);
  run.batches.clear();
  for (size_t i = 0; i < count; ++i) {
    const RunTriangle3D& tri = run.triangles[run.keys[i].order];
    std::copy(tri.corner, tri.corner + 3, &run.vertices[i * 3]);
    if (run.batches.empty() || run.batches.back().image != tri.image)
      run.batches.push_back({tri.image, static_cast<int>(i * 3), 0});
    run.batches.back().count += 3;
  }
  // Emptied before drawing, so that a flush asked for while drawing finds nothing to do.
  run.triangles.clear();
  for (const DrawRun3D::Batch& batch : run.batches)
    sink(batch.image, &run.vertices[static_cast<size_t>(batch.first)], batch.count);
}

void ReserveRun(DrawRun3D& run, size_t triangles, size_t positions) {
  triangles = std::min(triangles, static_cast<size_t>(kMaxRunTriangles));
  run.triangles.reserve(triangles);
  run.keys.reserve(triangles);
  run.vertices.reserve(triangles * 3);
  run.batches.reserve(triangles);
  run.view.reserve(positions);
}

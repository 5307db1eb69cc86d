/*
 * Pure maths for the kit's 3D scene: MakeCamera3D turns three angles into camera axes, ToView
 * expresses world points along those axes, and DiffuseLight (using PointAttenuation) and FogFactor
 * give each vertex's light and fog share from the Lights3D and Fog3D records.
 */
#include "platform/scene3d.h"

#include <algorithm>

namespace {

// Rotations of a direction as the kit's angles turn it; positive angles turn x toward y about z,
// y toward z about x (so +z tilts toward -y), and z toward x about y (so +z turns toward +x).
Vec3 TurnAboutZ(Vec3 p, float c, float s) { return {p.x * c - p.y * s, p.x * s + p.y * c, p.z}; }
Vec3 TurnAboutX(Vec3 p, float c, float s) { return {p.x, p.y * c - p.z * s, p.y * s + p.z * c}; }
Vec3 TurnAboutY(Vec3 p, float c, float s) { return {p.x * c + p.z * s, p.y, p.z * c - p.x * s}; }

}  // namespace

// Each world axis is rolled by twist about z, tilted about x, then turned about y; for example
// horizontal 90 degrees takes forward {0,0,1} to {1,0,0}.
Camera3D MakeCamera3D(Vec3 position, float vertical, float horizontal, float twist) {
  const float ct = std::cos(twist), st = std::sin(twist);
  const float cv = std::cos(vertical), sv = std::sin(vertical);
  const float ch = std::cos(horizontal), sh = std::sin(horizontal);
  auto orient = [&](Vec3 axis) {
    return TurnAboutY(TurnAboutX(TurnAboutZ(axis, ct, st), cv, sv), ch, sh);
  };
  Camera3D camera;
  camera.position = position;
  camera.right = orient({1, 0, 0});
  camera.up = orient({0, 1, 0});
  camera.forward = orient({0, 0, 1});
  return camera;
}

// Dot products give the view coordinates because rotations keep the three axes unit and
// perpendicular.
Vec3 ToView(const Camera3D& camera, Vec3 world) {
  const Vec3 d = world - camera.position;
  return {Dot(d, camera.right), Dot(d, camera.up), Dot(d, camera.forward)};
}

float PointAttenuation(const Lights3D& lights, float distance) {
  // The negated test also returns 0 for a NaN distance.
  if (!(distance <= lights.pointRange)) return 0;
  const float* a = lights.attenuation;
  const float divisor = a[0] + a[1] * distance + a[2] * distance * distance;
  return divisor > 0 ? 1.0f / divisor : 0;
}

float DiffuseLight(const Lights3D& lights, Vec3 point, Vec3 normal) {
  float light = 0;
  if (lights.standardIsPoint) {
    const Vec3 toLight = lights.pointPosition - point;
    const float distance = Length(toLight);
    if (distance > 0) {
      // Dividing by the distance makes this the cosine between the normal and the way to the
      // light.
      const float facing = Dot(normal, toLight) / distance;
      if (facing > 0) light += facing * PointAttenuation(lights, distance);
    }
  } else {
    // The direction is the way light travels, so it is negated to face the surface.
    light += std::max(0.0f, -Dot(normal, lights.standardDirection));
  }
  for (int i = 0; i < lights.directionalCount; ++i)
    if (lights.directional[i].on)
      light += std::max(0.0f, -Dot(normal, lights.directional[i].direction));
  return light;
}

float FogFactor(const Fog3D& fog, float depth) {
  if (!fog.on) return 1;
  const float span = fog.end - fog.start;
  // A span of zero or less is a hard cut: with start and end both 100, depth 50 gives 1 and depth
  // 100 gives 0.
  if (!(span > 0)) return depth < fog.end ? 1.0f : 0.0f;
  // Start 100, end 300, depth 250: (300 - 250) / 200 = 0.25.
  return std::clamp((fog.end - depth) / span, 0.0f, 1.0f);
}

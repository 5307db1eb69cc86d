// The kit's 3D space: the camera and the perspective onto the screen, the lights and the fog,
// as plain records and the pure maths that place, light and fog one vertex. docs/3d.md gives
// the conventions.
#pragma once

#include "platform/vec3.h"

constexpr float kScreenCentreX = 512.0f;  // the 1024 x 768 screen
constexpr float kScreenCentreY = 384.0f;
constexpr float kNearPlane = 10.0f;
constexpr float kFarPlane = 20000.0f;  // past the game's fog end
// Vertical field of view of 60 degrees: 384 / tan(30 degrees) pixels per unit of x/z and y/z.
constexpr float kFocalPixels = 665.10770f;
// Light every face receives whatever its direction; a material's amb() scales it.
constexpr float kAmbientLight = 0.25f;
constexpr int kMaxDirectionalLights = 8;

// The camera as a position and three unit axes in world space.
struct Camera3D {
  Vec3 position;
  Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

// With all angles 0 the camera looks along +z with +y up. `horizontal` turns the view toward +x,
// `vertical` tilts it toward -y, `twist` rolls it about the view direction (a positive twist
// turns the picture clockwise). Twist applies first, then vertical, then horizontal.
Camera3D MakeCamera3D(Vec3 position, float vertical, float horizontal, float twist);
// (right, up, depth) of a world point as the camera sees it.
Vec3 ToView(const Camera3D& camera, Vec3 world);
// Screen position of a view-space point with depth of at least kNearPlane.
inline float ScreenX(Vec3 view) { return kScreenCentreX + kFocalPixels * view.x / view.z; }
inline float ScreenY(Vec3 view) { return kScreenCentreY - kFocalPixels * view.y / view.z; }

struct DirectionalLight3D {
  Vec3 direction;  // unit, the way the light travels
  bool on = false;
};

// All lights are white. The standard light is directional until LightSetPoint makes it a point
// light; the created directional lights add to it.
struct Lights3D {
  bool standardIsPoint = false;
  Vec3 standardDirection{0.57735027f, -0.57735027f, 0.57735027f};  // down, right, inward
  Vec3 pointPosition;
  float pointRange = 0;
  float attenuation[3] = {1, 0, 0};  // strength 1 / (a0 + a1 d + a2 d^2)
  int directionalCount = 0;
  DirectionalLight3D directional[kMaxDirectionalLights];
};

struct Fog3D {
  bool on = false;
  float r = 0, g = 0, b = 0;  // 0..1
  float start = 0, end = kFarPlane;
};

struct Scene3D {
  Camera3D camera;
  Lights3D lights;
  Fog3D fog;
};

// The diffuse light reaching a point with unit normal `normal` (0 and up, unbounded).
float DiffuseLight(const Lights3D& lights, Vec3 point, Vec3 normal);
// Strength of the point light at distance d: 1 / (a0 + a1 d + a2 d^2), 0 beyond its range or
// when the divisor is not positive.
float PointAttenuation(const Lights3D& lights, float distance);
// How much of a vertex's own colour survives the fog at view depth `depth`: 1 up to the fog's
// start, 0 from its end, linear between; always 1 with the fog off.
float FogFactor(const Fog3D& fog, float depth);

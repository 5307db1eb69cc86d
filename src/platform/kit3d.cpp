// The kit's 3D operations: models, camera, lights and fog.
#include "platform/kit3d.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_layer.h"
#include "platform/kit.h"
#include "platform/mqo_reader.h"
#include "platform/platform_state.h"

namespace {

// At most this many models are loaded; ModelLoad fails when the table is full.
constexpr size_t kMaxModels = 4096;

struct Model3DSlot {
  Mesh3D mesh;
  Vec3 position;
  bool depthTest = true;  // kept as set; painter's order stands in for the depth buffer
  bool depthWrite = true;
};

// The 3D half of the kit. Lifetime: the whole run; models are loaded at start-up and held until
// Model3DShutdown, which puts everything back to these start values.
struct Kit3DState {
  std::vector<Model3DSlot> models;
  Scene3D scene;
  DrawRun3D run;
  size_t triangles = 0;     // of all loaded models
  size_t mostPositions = 0;  // of the largest model
};

// The run is given room for every loaded model drawn at once, twice over for the triangles that
// clipping splits, so that drawing allocates nothing after start-up.
constexpr size_t kRunRoomPerTriangle = 2;
Kit3DState g3d;

// Where textures come from and triangles go. Lifetime: the whole run; set only by tests.
struct Kit3DBackend {
  TextureLoadFn loadTexture = RenderLoadTexture;
  TriangleSinkFn drawTriangles = RenderTriangles;
};
Kit3DBackend gBackend;

Model3DSlot* FindModel(int model) {
  if (model < 0 || static_cast<size_t>(model) >= g3d.models.size()) return nullptr;
  return &g3d.models[static_cast<size_t>(model)];
}

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

}  // namespace

void Model3DSetBackend(TextureLoadFn loadTexture, TriangleSinkFn drawTriangles) {
  gBackend.loadTexture = loadTexture ? loadTexture : RenderLoadTexture;
  gBackend.drawTriangles = drawTriangles ? drawTriangles : RenderTriangles;
}

int ModelLoad(const char* path) {
  if (!path || g3d.models.size() >= kMaxModels) return -1;
  std::vector<uint8_t> bytes;
  if (!FileReadAll(path, bytes)) return -1;
  MqoDocument doc;
  std::string error;
  if (!MqoParse(bytes.data(), bytes.size(), doc, error)) return -1;
  Model3DSlot slot;
  BuildMesh3D(doc, FolderOf(path), gBackend.loadTexture, slot.mesh);
  g3d.triangles += slot.mesh.triangles.size();
  g3d.mostPositions = std::max(g3d.mostPositions, slot.mesh.positions.size());
  ReserveRun(g3d.run, g3d.triangles * kRunRoomPerTriangle, g3d.mostPositions);
  g3d.models.push_back(std::move(slot));
  return static_cast<int>(g3d.models.size() - 1);
}

int ModelSetPosition(int model, float x, float y, float z) {
  Model3DSlot* slot = FindModel(model);
  if (!slot) return -1;
  slot->position = {x, y, z};
  return 0;
}

int ModelSetDepthTest(int model, int on) {
  Model3DSlot* slot = FindModel(model);
  if (!slot) return -1;
  slot->depthTest = on != 0;
  return 0;
}

int ModelSetDepthWrite(int model, int on) {
  Model3DSlot* slot = FindModel(model);
  if (!slot) return -1;
  slot->depthWrite = on != 0;
  return 0;
}

int ModelDraw(int model) {
  const Model3DSlot* slot = FindModel(model);
  if (!slot) return -1;
  // Model draws are not traced: a pass that rasterises nothing has nothing to work out.
  if (HostNoDraw() || gVideo.skipDrawing) return 0;
  AppendMeshToRun(g3d.run, slot->mesh, slot->position, g3d.scene);
  return 0;
}

int CameraSet(float x, float y, float z, float vertical, float horizontal, float twist) {
  g3d.scene.camera = MakeCamera3D({x, y, z}, vertical, horizontal, twist);
  return 0;
}

int LightSetPoint(float x, float y, float z, float range, float att0, float att1, float att2) {
  Lights3D& lights = g3d.scene.lights;
  lights.standardIsPoint = true;
  lights.pointPosition = {x, y, z};
  lights.pointRange = range;
  lights.attenuation[0] = att0;
  lights.attenuation[1] = att1;
  lights.attenuation[2] = att2;
  return 0;
}

// The new light is on. Returns -1 once kMaxDirectionalLights exist.
int LightCreateDirectional(float dx, float dy, float dz) {
  Lights3D& lights = g3d.scene.lights;
  if (lights.directionalCount >= kMaxDirectionalLights) return -1;
  lights.directional[lights.directionalCount] = {Normalised({dx, dy, dz}), true};
  return lights.directionalCount++;
}

int LightEnable(int light, int on) {
  Lights3D& lights = g3d.scene.lights;
  if (light < 0 || light >= lights.directionalCount) return -1;
  lights.directional[light].on = on != 0;
  return 0;
}

int FogEnable(int on) {
  g3d.scene.fog.on = on != 0;
  return 0;
}

int FogColour(int r, int g, int b) {
  auto unit = [](int c) { return static_cast<float>(c < 0 ? 0 : c > 255 ? 255 : c) / 255.0f; };
  g3d.scene.fog.r = unit(r);
  g3d.scene.fog.g = unit(g);
  g3d.scene.fog.b = unit(b);
  return 0;
}

int FogRange(float start, float end) {
  g3d.scene.fog.start = start;
  g3d.scene.fog.end = end;
  return 0;
}

void Model3DFlush() { FlushRun(g3d.run, gBackend.drawTriangles); }

void Model3DShutdown() { g3d = Kit3DState{}; }

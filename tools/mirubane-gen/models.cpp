// The .mqo models: five objects for the main menu's wheel (about 100 to 150 units across, facing
// the camera at -z) and eight backdrop segments, each 1000 units long along z and open at both
// ends, so that sixteen copies in a row make an endless tunnel seen from inside.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "jobs.h"
#include "mqo.h"

namespace gen {

// The menu wheel has a radius of 100 (y) by 200 (z): items about 60 units across keep apart.
constexpr float kMenuModelScale = 0.45f;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSegment = 1000.0f;
constexpr V3 kFront{0, 0, -1};

MqoMaterial Mat(const char* name, int r, int g, int b, float emissive = 0.0f) {
  return MqoMaterial{name, r / 255.0f, g / 255.0f, b / 255.0f, emissive};
}

// ---- Menu items ---------------------------------------------------------------------------------

// Stage select: a flag on a pole standing on a round base. The cloth is one waved sheet, a rose
// band over a gold one over a rose one, cut into strips side by side (front and back faces), so no
// part of it lies over another and the painter's order cannot break its seams.
std::string FlagModel() {
  Mesh m;
  const int pole = m.AddMaterial(Mat("pole", 230, 220, 200));
  const int flag = m.AddMaterial(Mat("flag", 230, 70, 80));
  const int gold = m.AddMaterial(Mat("gold", 250, 200, 90));
  m.AddPrism({-40, -70, 0}, {-40, 75, 0}, 5, 5, 8, pole);
  m.AddPrism({-40, 75, 0}, {-40, 85, 0}, 9, 4, 8, gold);
  m.AddPrism({-40, -80, 0}, {-40, -70, 0}, 40, 40, 12, gold);
  constexpr int kStrips = 12;
  constexpr float kLeft = -35, kRight = 60;
  const float bands[4] = {17, 38, 52, 73};  // band edges in y, bottom to top
  const int bandMaterial[3] = {flag, gold, flag};
  auto wave = [](float x) { return std::sin((x - kLeft) * 0.075f) * 6; };
  for (int i = 0; i < kStrips; ++i) {
    const float x0 = kLeft + (kRight - kLeft) * float(i) / kStrips, x1 = kLeft + (kRight - kLeft) * float(i + 1) / kStrips;
    for (int b = 0; b < 3; ++b) {
      const int p = m.AddVertex({x0, bands[b], wave(x0)}), q = m.AddVertex({x1, bands[b], wave(x1)});
      const int r = m.AddVertex({x1, bands[b + 1], wave(x1)}), t = m.AddVertex({x0, bands[b + 1], wave(x0)});
      m.AddQuad(p, q, r, t, bandMaterial[b], kFront);
      m.AddQuad(p, q, r, t, bandMaterial[b], kFront * -1.0f);
    }
  }
  return m.ToMqo("flag", kMenuModelScale);
}

// Stage file: a sheet of paper with a folded corner and lines of text.
std::string DocumentModel() {
  Mesh m;
  const int paper = m.AddMaterial(Mat("paper", 245, 240, 225));
  const int ink = m.AddMaterial(Mat("ink", 60, 70, 120));
  const int fold = m.AddMaterial(Mat("fold", 200, 195, 180));
  const int block = m.AddMaterial(Mat("block", 220, 80, 70));
  m.AddBox({-8, -5, 0}, {96, 130, 4}, paper);
  m.AddBox({48, -22, 0}, {16, 96, 4}, paper);
  const int a = m.AddVertex({40, 60, -2}), b = m.AddVertex({56, 60, -2}), c = m.AddVertex({40, 30, -2});
  const int d = m.AddVertex({56, 44, -4});
  m.AddTriangle(a, c, d, fold, kFront);
  m.AddTriangle(a, d, b, fold, kFront);
  for (int i = 0; i < 6; ++i) m.AddBox({-6.0f + (i % 2 == 0 ? 0.0f : -8.0f), 38.0f - 16.0f * float(i), -3}, {70.0f - (i % 2) * 16.0f, 5, 2}, ink);
  m.AddBox({-30, -52, -3}, {24, 14, 2}, block);  // a block drawn on the page
  return m.ToMqo("document", kMenuModelScale);
}

// Editor: a pencil lying at a slant.
std::string PencilModel() {
  Mesh m;
  const int body = m.AddMaterial(Mat("body", 250, 200, 60));
  const int wood = m.AddMaterial(Mat("wood", 230, 190, 140));
  const int lead = m.AddMaterial(Mat("lead", 50, 50, 60));
  const int metal = m.AddMaterial(Mat("metal", 190, 190, 200));
  const int eraser = m.AddMaterial(Mat("eraser", 240, 130, 150));
  const V3 dir{std::cos(-kPi / 4), std::sin(-kPi / 4), 0};  // from the top left down to the right
  auto at = [&](float t) { return V3{-60, 60, 0} + dir * t; };
  m.AddPrism(at(0), at(14), 10, 10, 12, eraser);
  m.AddPrism(at(14), at(30), 11, 11, 12, metal);
  m.AddPrism(at(30), at(130), 11, 11, 6, body, 30);
  m.AddPrism(at(130), at(152), 11, 3.5f, 6, wood, 30);
  m.AddPrism(at(152), at(160), 3.5f, 0, 6, lead, 30);
  return m.ToMqo("pencil", kMenuModelScale);
}

// Quests: a scroll with two rollers and a ribbon.
std::string ScrollModel() {
  Mesh m;
  const int paper = m.AddMaterial(Mat("paper", 245, 230, 200));
  const int roller = m.AddMaterial(Mat("roller", 150, 90, 50));
  const int ribbon = m.AddMaterial(Mat("ribbon", 220, 50, 60));
  const int ink = m.AddMaterial(Mat("ink", 90, 60, 40));
  // The lines and the ribbon lie on the paper, within its edges, so the kit draws them over it;
  // the paper ends where the rollers begin.
  m.AddBox({0, 0, 0}, {100, 106, 3}, paper);
  for (float y : {-62.0f, 62.0f}) {
    m.AddPrism({-62, y, 0}, {62, y, 0}, 9, 9, 12, roller);
    for (float x : {-66.0f, 66.0f}) m.AddPrism({x - 4, y, 0}, {x + 4, y, 0}, 12, 12, 12, roller);
  }
  for (int i = 0; i < 5; ++i) m.AddBox({0, 36.0f - 18.0f * float(i), -2}, {70, 4, 2}, ink);
  m.AddBox({0, 0, -4}, {16, 104, 3}, ribbon);
  return m.ToMqo("scroll", kMenuModelScale);
}

// Save: a floppy disk with its shutter and label.
std::string DiskModel() {
  Mesh m;
  const int shell = m.AddMaterial(Mat("shell", 60, 90, 170));
  const int metal = m.AddMaterial(Mat("metal", 200, 200, 210));
  const int label = m.AddMaterial(Mat("label", 250, 248, 240));
  const int hole = m.AddMaterial(Mat("hole", 30, 30, 40));
  m.AddBox({0, 0, 0}, {120, 120, 8}, shell);
  m.AddBox({6, 42, -5}, {60, 36, 2}, metal);
  m.AddBox({16, 42, -6.5f}, {12, 24, 1.5f}, hole);
  m.AddBox({0, -26, -5}, {92, 56, 2}, label);
  m.AddBox({-52, -54, -5}, {8, 8, 2}, hole);
  return m.ToMqo("disk", kMenuModelScale);
}

// ---- Backdrop segments --------------------------------------------------------------------------

// The tunnels run around the axis x = 0, y = 100 (where the cameras fly).
constexpr float kAxisY = 100.0f;

V3 Around(float radius, float angleDeg, float z) {
  const float a = angleDeg * kPi / 180.0f;
  return {std::cos(a) * radius, kAxisY + std::sin(a) * radius, z};
}

// A tube of `sides` panels from z0 to z1 seen from inside; `materialOf(side, slice)` colours each
// panel; `twistDeg` turns the far end.
void Tube(Mesh& m, float radius, int sides, int slices, float z0, float z1, float turnDeg, float twistDeg,
          const std::function<int(int, int)>& materialOf) {
  for (int s = 0; s < slices; ++s) {
    const float za = z0 + (z1 - z0) * float(s) / float(slices), zb = z0 + (z1 - z0) * float(s + 1) / float(slices);
    const float ta = turnDeg + twistDeg * float(s) / float(slices), tb = turnDeg + twistDeg * float(s + 1) / float(slices);
    for (int i = 0; i < sides; ++i) {
      const float a0 = 360.0f * float(i) / float(sides), a1 = 360.0f * float(i + 1) / float(sides);
      const int p = m.AddVertex(Around(radius, a0 + ta, za)), q = m.AddVertex(Around(radius, a1 + ta, za));
      const int r = m.AddVertex(Around(radius, a1 + tb, zb)), t = m.AddVertex(Around(radius, a0 + tb, zb));
      const V3 mid = Around(radius, (a0 + a1) / 2 + ta, za);
      const V3 inward{-mid.x, kAxisY - mid.y, 0};
      m.AddQuad(p, q, r, t, materialOf(i, s), inward);
    }
  }
}

// A flat ring (a hoop) at depth z between two radii, seen from both faces along z.
void Hoop(Mesh& m, float inner, float outer, int sides, float z, float depth, int material) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = 360.0f * float(i) / float(sides), a1 = 360.0f * float(i + 1) / float(sides);
    for (float face : {-1.0f, 1.0f}) {
      const float zz = z + face * depth / 2;
      const int p = m.AddVertex(Around(inner, a0, zz)), q = m.AddVertex(Around(inner, a1, zz));
      const int r = m.AddVertex(Around(outer, a1, zz)), t = m.AddVertex(Around(outer, a0, zz));
      m.AddQuad(p, q, r, t, material, {0, 0, face});
    }
    // The inner edge, seen from the axis.
    const int p = m.AddVertex(Around(inner, a0, z - depth / 2)), q = m.AddVertex(Around(inner, a1, z - depth / 2));
    const int r = m.AddVertex(Around(inner, a1, z + depth / 2)), t = m.AddVertex(Around(inner, a0, z + depth / 2));
    const V3 mid = Around(inner, (a0 + a1) / 2, z);
    m.AddQuad(p, q, r, t, material, {-mid.x, kAxisY - mid.y, 0});
  }
}

// 01: an octagonal hall with gold ribs, warm (stage select, quest and file play).
std::string RibbedHall() {
  Mesh m;
  const int a = m.AddMaterial(Mat("wall", 120, 50, 60, 0.5f));
  const int b = m.AddMaterial(Mat("wall2", 90, 36, 48, 0.5f));
  const int rib = m.AddMaterial(Mat("rib", 240, 190, 90, 0.6f));
  Tube(m, 560, 8, 4, 0, kSegment, 22.5f, 0, [&](int side, int) { return side % 2 == 0 ? a : b; });
  for (int k = 0; k < 2; ++k) Hoop(m, 480, 560, 8, 250.0f + 500.0f * float(k), 40, rib);
  return m.ToMqo("hall");
}

// 02: a square corridor: checkered floor, walls with pillars, lit ceiling strips.
std::string Corridor() {
  Mesh m;
  const int floorA = m.AddMaterial(Mat("floorA", 200, 180, 150, 0.5f));
  const int floorB = m.AddMaterial(Mat("floorB", 80, 50, 50, 0.5f));
  const int wall = m.AddMaterial(Mat("wall", 110, 70, 90, 0.45f));
  const int light = m.AddMaterial(Mat("light", 255, 240, 200, 1.0f));
  const int pillar = m.AddMaterial(Mat("pillar", 170, 120, 80, 0.5f));
  const float x0 = -450, x1 = 450, y0 = -250, y1 = 450;
  for (int zi = 0; zi < 4; ++zi) {
    for (int xi = 0; xi < 6; ++xi) {
      const float za = 250.0f * float(zi), zb = za + 250, xa = x0 + 150.0f * float(xi), xb = xa + 150;
      const int p = m.AddVertex({xa, y0, za}), q = m.AddVertex({xb, y0, za}), r = m.AddVertex({xb, y0, zb}), t = m.AddVertex({xa, y0, zb});
      m.AddQuad(p, q, r, t, (xi + zi) % 2 == 0 ? floorA : floorB, {0, 1, 0});
    }
  }
  for (float x : {x0, x1}) {
    const int p = m.AddVertex({x, y0, 0}), q = m.AddVertex({x, y1, 0}), r = m.AddVertex({x, y1, kSegment}), t = m.AddVertex({x, y0, kSegment});
    m.AddQuad(p, q, r, t, wall, {-x, 0, 0});
    for (float z : {0.0f, 500.0f}) m.AddBox({x, (y0 + y1) / 2, z + 125}, {60, y1 - y0, 60}, pillar);
  }
  const int p = m.AddVertex({x0, y1, 0}), q = m.AddVertex({x1, y1, 0}), r = m.AddVertex({x1, y1, kSegment}), t = m.AddVertex({x0, y1, kSegment});
  m.AddQuad(p, q, r, t, wall, {0, -1, 0});
  for (float z : {200.0f, 700.0f}) m.AddBox({0, y1 - 4, z}, {500, 8, 60}, light);
  return m.ToMqo("corridor");
}

// 03: a hexagonal tube with spiral stripes.
std::string SpiralTube() {
  Mesh m;
  const int a = m.AddMaterial(Mat("stripeA", 240, 140, 90, 0.55f));
  const int b = m.AddMaterial(Mat("stripeB", 70, 40, 80, 0.5f));
  Tube(m, 540, 6, 6, 0, kSegment, 0, 0, [&](int side, int slice) { return (side + slice) % 3 == 0 ? a : b; });
  return m.ToMqo("spiral");
}

// 04 (stages 1 to 10): a round tube in calm blues with light bands.
std::string BlueTube() {
  Mesh m;
  const int a = m.AddMaterial(Mat("blue", 40, 90, 170, 0.5f));
  const int b = m.AddMaterial(Mat("deep", 24, 50, 110, 0.5f));
  const int band = m.AddMaterial(Mat("band", 120, 220, 240, 0.9f));
  Tube(m, 520, 12, 4, 0, kSegment, 15, 0, [&](int side, int) { return side % 2 == 0 ? a : b; });
  for (int k = 0; k < 2; ++k) Hoop(m, 500, 520, 12, 125.0f + 500.0f * float(k), 30, band);
  return m.ToMqo("bluetube");
}

// 05 (stages 11 to 20): a green square tunnel with diagonal braces on its walls.
std::string BracedTunnel() {
  Mesh m;
  const int a = m.AddMaterial(Mat("green", 50, 130, 70, 0.5f));
  const int b = m.AddMaterial(Mat("dark", 30, 80, 50, 0.5f));
  const int brace = m.AddMaterial(Mat("brace", 200, 230, 120, 0.7f));
  Tube(m, 620, 4, 4, 0, kSegment, 45, 0, [&](int side, int slice) { return (side + slice) % 2 == 0 ? a : b; });
  for (int side = 0; side < 4; ++side) {
    const float ang = 90.0f * float(side);
    for (int k = 0; k < 2; ++k) {
      const float z = 250.0f + 500.0f * float(k);
      m.AddPrism(Around(560, ang - 30, z - 200), Around(560, ang + 30, z + 200), 14, 14, 6, brace);
    }
  }
  return m.ToMqo("braced");
}

// 06 (stages 21 to 30): no walls, only purple hoops floating in the dark.
std::string Hoops() {
  Mesh m;
  const int a = m.AddMaterial(Mat("hoop", 170, 100, 230, 0.8f));
  const int b = m.AddMaterial(Mat("hoop2", 240, 140, 220, 0.8f));
  for (int k = 0; k < 4; ++k) Hoop(m, 440, 500, 16, 125.0f + 250.0f * float(k), 24, k % 2 == 0 ? a : b);
  return m.ToMqo("hoops");
}

// 07 (stages 31 to 40): a pentagonal tube turning by one side per segment, so copies join.
std::string TwistedTube() {
  Mesh m;
  const int a = m.AddMaterial(Mat("orange", 220, 120, 40, 0.55f));
  const int b = m.AddMaterial(Mat("brown", 110, 50, 30, 0.5f));
  Tube(m, 560, 5, 8, 0, kSegment, 0, 72, [&](int side, int) { return side % 2 == 0 ? a : b; });
  return m.ToMqo("twisted");
}

// 08 (stages 41 to 50, with the directional light on): a dark red tube set with crystal spikes.
std::string CrystalTube() {
  Mesh m;
  const int wall = m.AddMaterial(Mat("wall", 90, 20, 30, 0.4f));
  const int crystal = m.AddMaterial(Mat("crystal", 240, 90, 110, 0.7f));
  Tube(m, 560, 10, 2, 0, kSegment, 18, 0, [&](int, int) { return wall; });
  for (int k = 0; k < 10; ++k) {
    const float ang = 36.0f * float(k) + 18.0f;
    const float z = k % 2 == 0 ? 250.0f : 750.0f;
    m.AddPrism(Around(550, ang, z), Around(400, ang, z), 50, 0, 4, crystal, 45);
  }
  return m.ToMqo("crystal");
}

}  // namespace

void AddModels(Jobs& jobs) {
  // The wheel turns the other way round from the items: at rest, ModelMenu[(5 - item) mod 5]
  // faces the camera, so the files go flag (item 0), disk (4), scroll (3), pencil (2), paper (1).
  jobs.models.push_back({"image/3D/Menu01.mqo", FlagModel});
  jobs.models.push_back({"image/3D/Menu02.mqo", DiskModel});
  jobs.models.push_back({"image/3D/Menu03.mqo", ScrollModel});
  jobs.models.push_back({"image/3D/Menu04.mqo", PencilModel});
  jobs.models.push_back({"image/3D/Menu05.mqo", DocumentModel});
  jobs.models.push_back({"image/3D/object01.mqo", RibbedHall});
  jobs.models.push_back({"image/3D/object02.mqo", Corridor});
  jobs.models.push_back({"image/3D/object03.mqo", SpiralTube});
  jobs.models.push_back({"image/3D/object04.mqo", BlueTube});
  jobs.models.push_back({"image/3D/object05.mqo", BracedTunnel});
  jobs.models.push_back({"image/3D/object06.mqo", Hoops});
  jobs.models.push_back({"image/3D/object07.mqo", TwistedTube});
  jobs.models.push_back({"image/3D/object08.mqo", CrystalTube});
}

}  // namespace gen

/*
 * Builds an indexed triangle mesh and writes it as Metasequoia text. Materials, vertices and faces
 * sit in three vectors, and the Add calls hand back vector positions that faces then use as
 * references. AddTriangle picks each face's winding from a caller-given viewing direction, and the
 * box and prism builders go through it. ToMqo writes the vectors in insertion order, scaling
 * vertices and negating z.
 */
#include "mqo.h"

#include <cmath>
#include <cstdio>

namespace gen {

namespace {
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Normalised(V3 v) {
  const float l = std::sqrt(Dot(v, v));
  // A zero-length vector comes back unchanged, so a prism with p0 == p1 collapses to points
  // instead of producing NaNs.
  return l > 0 ? v * (1.0f / l) : v;
}
constexpr float kPi = 3.14159265f;
}  // namespace

int Mesh::AddMaterial(const MqoMaterial& m) {
  materials_.push_back(m);
  // The index is the vector position: the first material is 0, and each call returns one more than
  // the last.
  return int(materials_.size()) - 1;
}

int Mesh::AddVertex(V3 v) {
  vertices_.push_back(v);
  return int(vertices_.size()) - 1;
}

void Mesh::AddTriangle(int a, int b, int c, int material, V3 toward) {
  const V3 n = Cross(vertices_[size_t(b)] - vertices_[size_t(a)], vertices_[size_t(c)] - vertices_[size_t(a)]);
  // A negative dot product swaps b and c to reverse the winding; zero (a degenerate or edge-on
  // face) keeps the given order. Example: a=(0,0,0), b=(1,0,0), c=(0,1,0) gives n=(0,0,1), so
  // toward (0,0,-1) stores a, c, b.
  if (Dot(n, toward) >= 0) {
    faces_.push_back({a, b, c, material});
  } else {
    faces_.push_back({a, c, b, material});
  }
}

void Mesh::AddQuad(int a, int b, int c, int d, int material, V3 toward) {
  // The quad is split along the a–c diagonal, so a, b, c, d must run around its edge for the two
  // halves to cover it.
  AddTriangle(a, b, c, material, toward);
  AddTriangle(a, c, d, material, toward);
}

void Mesh::AddBox(V3 c, V3 s, int material) {
  const V3 h = s * 0.5f;
  int v[8];
  for (int i = 0; i < 8; ++i) {
    // Bit 0 of i picks +x, bit 1 picks +y and bit 2 picks +z, so v[0] is the minimum corner and
    // v[7] the maximum. Each face below joins the four corners that share one bit.
    v[i] = AddVertex({c.x + (i & 1 ? h.x : -h.x), c.y + (i & 2 ? h.y : -h.y), c.z + (i & 4 ? h.z : -h.z)});
  }
  AddQuad(v[0], v[2], v[6], v[4], material, {-1, 0, 0});
  AddQuad(v[1], v[3], v[7], v[5], material, {1, 0, 0});
  AddQuad(v[0], v[1], v[5], v[4], material, {0, -1, 0});
  AddQuad(v[2], v[3], v[7], v[6], material, {0, 1, 0});
  AddQuad(v[0], v[1], v[3], v[2], material, {0, 0, -1});
  AddQuad(v[4], v[5], v[7], v[6], material, {0, 0, 1});
}

void Mesh::AddPrism(V3 p0, V3 p1, float r0, float r1, int sides, int material, float turnDeg) {
  const V3 axis = Normalised(p1 - p0);
  // The cross product vanishes when helper is parallel to axis, so a near-vertical axis switches
  // to x.
  const V3 helper = std::fabs(axis.y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0};
  const V3 u = Normalised(Cross(axis, helper));
  const V3 w = Cross(axis, u);
  std::vector<int> ring0, ring1;
  std::vector<V3> dirs;
  for (int i = 0; i < sides; ++i) {
    // Example: sides 4 with turnDeg 45 puts the directions at 45, 135, 225 and 315 degrees.
    const float a = (turnDeg + 360.0f * float(i) / float(sides)) * kPi / 180.0f;
    const V3 d = u * std::cos(a) + w * std::sin(a);
    dirs.push_back(d);
    ring0.push_back(AddVertex(p0 + d * r0));
    // When r1 is 0 there is no top ring, and the sides meet at the apex as a cone.
    if (r1 > 0) ring1.push_back(AddVertex(p1 + d * r1));
  }
  const int c0 = AddVertex(p0);
  const int apex = AddVertex(p1);
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    // The sum of two neighbouring directions points outward through the middle of that side.
    const V3 out = dirs[size_t(i)] + dirs[size_t(j)];
    if (r1 > 0) {
      AddQuad(ring0[size_t(i)], ring0[size_t(j)], ring1[size_t(j)], ring1[size_t(i)], material, out);
      AddTriangle(apex, ring1[size_t(i)], ring1[size_t(j)], material, axis);
    } else {
      AddTriangle(ring0[size_t(i)], ring0[size_t(j)], apex, material, out);
    }
    // The base cap faces away from p1.
    AddTriangle(c0, ring0[size_t(i)], ring0[size_t(j)], material, axis * -1.0f);
  }
}

std::string Mesh::ToMqo(const std::string& objectName, float scale) const {
  std::string out = "Metasequoia Document\nFormat Text Ver 1.0\n\n";
  char line[256];
  std::snprintf(line, sizeof line, "Material %zu {\n", materials_.size());
  out += line;
  for (const MqoMaterial& m : materials_) {
    std::snprintf(line, sizeof line,
                  "\t\"%s\" col(%.3f %.3f %.3f 1.000) dif(0.800) amb(0.600) emi(%.3f) spc(0.100) power(5.00)\n",
                  m.name.c_str(), m.r, m.g, m.b, m.emissive);
    out += line;
  }
  out += "}\n";
  std::snprintf(line, sizeof line, "Object \"%s\" {\n\tvisible 15\n\tlocking 0\n\tshading 1\n\tfacet 59.5\n",
                objectName.c_str());
  out += line;
  std::snprintf(line, sizeof line, "\tvertex %zu {\n", vertices_.size());
  out += line;
  for (const V3& v : vertices_) {
    std::snprintf(line, sizeof line, "\t\t%.4f %.4f %.4f\n", v.x * scale, v.y * scale,
                  -v.z * scale);  // file space
    out += line;
  }
  out += "\t}\n";
  std::snprintf(line, sizeof line, "\tface %zu {\n", faces_.size());
  out += line;
  for (const Face& f : faces_) {
    std::snprintf(line, sizeof line, "\t\t3 V(%d %d %d) M(%d) UV(0.00000 0.00000 1.00000 0.00000 1.00000 1.00000)\n",
                  f.a, f.b, f.c, f.material);
    out += line;
  }
  out += "\t}\n}\nEof\n";
  return out;
}

}  // namespace gen

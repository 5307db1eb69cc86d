// Building triangle meshes and writing them as Metasequoia text (.mqo) files.
//
// Space: the game's left-handed one, x right, y up, z forward (into the screen). Every triangle
// is wound clockwise as seen from the side meant to be seen (the outside of a solid, the inside
// of a tunnel); equivalently the plain cross product (b - a) x (c - a) points toward the viewer.
// Files are written in Metasequoia's own right-handed space (z negated), which the game's model
// reader turns back into game space.
#pragma once

#include <string>
#include <vector>

namespace gen {

struct V3 {
  float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }

struct MqoMaterial {
  std::string name;
  float r, g, b;
  float emissive = 0.0f;  // light of its own, for surfaces far from every light
};

class Mesh {
 public:
  int AddMaterial(const MqoMaterial& m);
  int AddVertex(V3 v);
  // A triangle or quad (a, b, c, d in order around it), wound so that it faces `toward`, a
  // direction pointing to the side that is seen.
  void AddTriangle(int a, int b, int c, int material, V3 toward);
  void AddQuad(int a, int b, int c, int d, int material, V3 toward);

  // Solids, seen from outside.
  void AddBox(V3 centre, V3 size, int material);
  // A prism of `sides` around an axis from p0 to p1 (radius r), with both ends closed; a cone
  // when r1 differs from r0 (r1 may be 0).
  void AddPrism(V3 p0, V3 p1, float r0, float r1, int sides, int material, float turnDeg = 0);

  // Every vertex is multiplied by `scale` as it is written.
  std::string ToMqo(const std::string& objectName, float scale = 1.0f) const;

 private:
  struct Face {
    int a, b, c, material;
  };
  std::vector<MqoMaterial> materials_;
  std::vector<V3> vertices_;
  std::vector<Face> faces_;
};

}  // namespace gen

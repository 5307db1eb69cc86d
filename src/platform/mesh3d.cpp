/*
 * Turns a parsed document into the kit's mesh. BuildMesh3D copies the positions with z negated,
 * builds the materials (each texture a face needs loaded once, a default material appended last),
 * then copies the triangles with clamped UVs. AddNormals needs positions and triangles in place
 * and reads doc.triangles beside mesh.triangles, so the two must stay in step index for index;
 * AddDecalAnchors runs last.
 */
#include "platform/mesh3d.h"

#include <algorithm>
#include <cmath>
#include <map>

// For example, folder "m/" with name "C:\maps\a.png" counts as absolute and gives "m/a.png", while
// "sub/a.png" is relative and gives "m/sub/a.png".
std::string TexturePath(const std::string& folder, const std::string& name) {
  if (name.empty()) return "";
  for (char c : name)
    if (static_cast<unsigned char>(c) < ' ') return "";
  const bool absolute = name[0] == '/' || name[0] == '\\' || (name.size() >= 2 && name[1] == ':');
  if (!absolute) return folder + name;
  const size_t cut = name.find_last_of("/\\:");
  // An absolute name that ends in a separator, such as "/maps/", leaves nothing after the cut and
  // gives "".
  return cut + 1 < name.size() ? folder + name.substr(cut + 1) : "";
}

namespace {

Mesh3DMaterial FromDocument(const MqoMaterial& m) {
  Mesh3DMaterial out;
  out.r = m.r;
  out.g = m.g;
  out.b = m.b;
  out.a = m.a;
  out.diffuse = m.diffuse;
  out.ambient = m.ambient;
  out.emissive = m.emissive;
  out.doubleSided = m.doubleSided;
  return out;
}

// Textures are loaded for the materials that faces use, each file once.
void AddMaterials(const MqoDocument& doc, const std::string& folder, TextureLoadFn loadTexture,
                  Mesh3D& mesh) {
  // The reader's Finish resets any material number at or past the material count to -1, so only
  // valid indices mark a material here.
  std::vector<bool> used(doc.materials.size(), false);
  for (const MqoTriangle& t : doc.triangles)
    if (t.material >= 0) used[static_cast<size_t>(t.material)] = true;
  std::map<std::string, int> loaded;
  mesh.materials.reserve(doc.materials.size() + 1);
  for (size_t i = 0; i < doc.materials.size(); ++i) {
    const MqoMaterial& m = doc.materials[i];
    Mesh3DMaterial out = FromDocument(m);
    const std::string path = used[i] ? TexturePath(folder, m.texture) : "";
    if (!path.empty()) {
      auto found = loaded.find(path);
      // Keyed by the resolved path, so materials naming the same file share one image, and
      // loadTexture runs once per distinct path whatever it returns.
      if (found == loaded.end()) found = loaded.emplace(path, loadTexture(path.c_str())).first;
      out.image = found->second;
    }
    mesh.materials.push_back(out);
  }
  // Faces whose material is -1 get this last entry.
  mesh.materials.push_back(FromDocument(MqoMaterial{}));
}

// Corner normals. A flat object's corners take their face's normal. A smooth object's corner
// takes the area-weighted mean of the faces around its vertex whose normals lie within the
// object's facet angle of its own face's normal, so sharper edges stay hard.
void AddNormals(const MqoDocument& doc, Mesh3D& mesh) {
  const size_t triangleCount = mesh.triangles.size();
  std::vector<Vec3> area(triangleCount), unit(triangleCount);
  for (size_t t = 0; t < triangleCount; ++t) {
    const uint32_t* v = mesh.triangles[t].vertex;
    const Vec3 p0 = mesh.positions[v[0]];
    // The unnormalised cross product's length is twice the face's area, so summing these vectors
    // weights each face by its area.
    area[t] = Cross(mesh.positions[v[1]] - p0, mesh.positions[v[2]] - p0);
    unit[t] = Normalised(area[t]);
  }
  // Triangles around each vertex, as one list with a start per vertex.
  std::vector<uint32_t> start(mesh.positions.size() + 1, 0);
  // Counts are stored one slot ahead and then summed into starts: counts 2 and 3 for vertices 0
  // and 1 give start 0, 2, 5; fill then serves as each vertex's write cursor.
  for (const Mesh3DTriangle& tri : mesh.triangles)
    for (uint32_t v : tri.vertex) ++start[v + 1];
  for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  std::vector<uint32_t> around(start.back());
  std::vector<uint32_t> fill(start.begin(), start.end() - 1);
  for (size_t t = 0; t < triangleCount; ++t)
    for (uint32_t v : mesh.triangles[t].vertex) around[fill[v]++] = static_cast<uint32_t>(t);

  for (size_t t = 0; t < triangleCount; ++t) {
    Mesh3DTriangle& tri = mesh.triangles[t];
    const MqoObject& object = doc.objects[doc.triangles[t].object];
    // The small margin keeps a face lying exactly at the facet angle inside despite rounding.
    const float facetCos = std::cos(object.facetDegrees * 3.14159265f / 180.0f) - 1e-4f;
    for (int k = 0; k < 3; ++k) {
      const uint32_t v = tri.vertex[k];
      const uint32_t first = start[v], count = start[v + 1] - first;
      tri.normal[k] = unit[t];
      if (!object.smooth || count > static_cast<uint32_t>(kMaxSmoothNeighbours)) continue;
      Vec3 sum;
      for (uint32_t i = first; i < first + count; ++i)
        if (Dot(unit[around[i]], unit[t]) >= facetCos) sum = sum + area[around[i]];
      const Vec3 smooth = Normalised(sum);
      // Normals that cancel leave a zero sum, and the face's own normal then stays.
      if (Dot(smooth, smooth) > 0) tri.normal[k] = smooth;
    }
  }
}

}  // namespace

void BuildMesh3D(const MqoDocument& doc, const std::string& folder, TextureLoadFn loadTexture,
                 Mesh3D& mesh) {
  mesh = Mesh3D{};
  mesh.positions.reserve(doc.vertices.size());
  for (const MqoVertex& v : doc.vertices) mesh.positions.push_back({v.x, v.y, -v.z});
  AddMaterials(doc, folder, loadTexture, mesh);
  const uint32_t defaultMaterial = static_cast<uint32_t>(mesh.materials.size() - 1);
  mesh.triangles.reserve(doc.triangles.size());
  for (const MqoTriangle& t : doc.triangles) {
    Mesh3DTriangle tri;
    for (int k = 0; k < 3; ++k) {
      tri.vertex[k] = t.vertex[k];
      // Out-of-range UVs are pinned to the texture's edge.
      tri.u[k] = std::clamp(t.u[k], 0.0f, 1.0f);
      tri.v[k] = std::clamp(t.v[k], 0.0f, 1.0f);
    }
    tri.material = t.material >= 0 ? static_cast<uint32_t>(t.material) : defaultMaterial;
    mesh.triangles.push_back(tri);
  }
  AddNormals(doc, mesh);
  AddDecalAnchors(mesh);
}

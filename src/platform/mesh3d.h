// A model as the kit draws it: positions in the kit's space, triangles with a normal per corner,
// and materials with their textures. Built once from a parsed .mqo document at load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mqo_reader.h"
#include "platform/vec3.h"

struct Mesh3DMaterial {
  float r = 1, g = 1, b = 1, a = 1;
  float diffuse = 0.8f, ambient = 0.6f, emissive = 0;
  bool doubleSided = false;
  int image = -1;  // texture, or -1 to draw in the material colour alone
};

constexpr uint32_t kNoAnchor = 0xFFFFFFFFu;

struct Mesh3DTriangle {
  uint32_t vertex[3] = {};     // into Mesh3D::positions
  Vec3 normal[3];              // unit, per corner (zero for a degenerate flat face)
  float u[3] = {}, v[3] = {};  // 0..1
  uint32_t material = 0;       // into Mesh3D::materials
  // A face of a base that carries details, or a detail lying on one (AddDecalAnchors): sorted at
  // the depth of Mesh3D::anchors[anchor] less `lift`, its height above the base. kNoAnchor: sorted
  // at its own mean depth.
  uint32_t anchor = kNoAnchor;
  float lift = 0;
};

struct Mesh3D {
  std::vector<Vec3> positions;
  std::vector<Mesh3DTriangle> triangles;
  std::vector<Mesh3DMaterial> materials;  // the document's, then the default material
  std::vector<Vec3> anchors;              // the centres of the bases that carry details
};

using TextureLoadFn = int (*)(const char* path);

// A smooth corner shared by more faces than this takes its own face's normal.
constexpr int kMaxSmoothNeighbours = 64;

// Builds the kit's model from a parsed document. Metasequoia's space is right-handed with z
// toward the viewer, the kit's left-handed with z into the screen, so z is negated: what
// Metasequoia's front view shows faces a camera with all angles 0, and every face keeps its
// corner order, clockwise as seen from its front. Texture names are resolved with TexturePath;
// each distinct one that a face uses is loaded once with `loadTexture`.
void BuildMesh3D(const MqoDocument& doc, const std::string& folder, TextureLoadFn loadTexture,
                 Mesh3D& mesh);

// Details lying on a larger face, such as the lines on a page or a label on a disk, and the faces
// they lie on. Sorted each by its own mean depth, a detail falls behind its base wherever its centre
// is farther than the centre of the base's triangle under it: it breaks up along the base's
// diagonals and flickers as the model moves. So a base (coplanar faces facing one way) and the
// faces lying on it (every corner within a tenth of the base's smaller side above its plane and
// inside its extent, facing away from it no more than sideways) share one depth, the base's
// centre's, each detail lifted by its height: the base goes down first, then its details from the
// lowest up. A detail lying on several bases takes the largest. Models of more than 2048
// triangles are left as they are, so that the search stays cheap.
void AddDecalAnchors(Mesh3D& mesh);

// The path of texture `name` written in a model file that lies in `folder` (which ends with its
// separator, or is empty). A name with a drive or a leading separator keeps only its last part;
// a name with control characters gives "" (no texture).
std::string TexturePath(const std::string& folder, const std::string& name);

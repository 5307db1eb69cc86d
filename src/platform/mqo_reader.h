// Reader of Metasequoia documents (.mqo, "Format Text Ver 1.x"): the materials and the faces of the
// visible objects, as triangles. Coordinates stay as the file writes them (Metasequoia's own
// right-handed space); the kit turns them into its space (see mesh3d.h).
//
// Damaged or hostile input never crashes or hangs the reader: a broken structure (missing header,
// truncation, unbalanced braces, a cap exceeded) fails the whole document with a message, and a
// bad face (index out of range, a non-finite number, a malformed list) is dropped. No count read
// from the file is trusted: the lists grow as their entries are read, up to the caps below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kMqoMaxVertices = 1000000;   // per document
constexpr int kMqoMaxFaces = 1000000;      // face lines per document, dropped ones included
constexpr int kMqoMaxTriangles = 2000000;  // after splitting polygons
constexpr int kMqoMaxMaterials = 65536;
constexpr int kMqoMaxObjects = 65536;
constexpr int kMqoMaxFacePoints = 64;        // polygons with more corners are dropped
constexpr double kMqoMaxCoordinate = 1.0e7;  // a vertex farther out than this is unusable

struct MqoMaterial {
  float r = 1, g = 1, b = 1, a = 1;  // col(r g b a)
  float diffuse = 0.8f;              // dif()
  float ambient = 0.6f;              // amb()
  float emissive = 0.0f;             // emi()
  bool doubleSided = false;          // dbls(1)
  std::string texture;               // tex("..."), as written; empty for none
};

struct MqoObject {
  bool smooth = true;          // shading 1 (smooth) or 0 (flat)
  float facetDegrees = 59.5f;  // edges sharper than this stay hard when smooth
};

struct MqoVertex {
  float x = 0, y = 0, z = 0;
};

struct MqoTriangle {
  uint32_t vertex[3] = {};     // into MqoDocument::vertices
  float u[3] = {}, v[3] = {};  // texture coordinates, 0 when the face has none
  int32_t material = -1;       // into MqoDocument::materials; -1 = no material
  uint32_t object = 0;         // into MqoDocument::objects
};

struct MqoDocument {
  std::vector<MqoMaterial> materials;
  std::vector<MqoObject> objects;
  std::vector<MqoVertex> vertices;  // of all objects, one after another
  std::vector<MqoTriangle> triangles;
  int droppedFaces = 0;  // faces left out because they were damaged
};

// Parses a whole document. Returns true on success; on failure `error` says why and `doc` is left
// empty.
bool MqoParse(const uint8_t* data, size_t size, MqoDocument& doc, std::string& error);

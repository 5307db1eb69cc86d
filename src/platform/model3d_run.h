// The pending run of model draws. Each draw lights, fogs, culls, clips and projects its model's
// triangles and appends them to the run; the flush sorts the run back to front by mean view depth
// (painter's order, in place of a depth buffer) and hands it on in batches of one texture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/mesh3d.h"
#include "platform/render_backend.h"
#include "platform/scene3d.h"

// Triangles held between two flushes; the triangles of draws beyond this are dropped.
constexpr int kMaxRunTriangles = 262144;
// Screen coordinates are clipped to this many pixels beyond the screen's edges, so that no
// triangle reaches the renderer with huge coordinates.
constexpr float kGuardBandPixels = 1536.0f;

struct RunTriangle3D {
  Vertex2D corner[3];
  float depth;  // mean view depth of the whole triangle before clipping
  int image;
};

// The run and the work buffers of the draws. Lifetime: the whole run of the program; the buffers
// keep their capacity, so that frames after the first ones allocate nothing.
struct DrawRun3D {
  std::vector<RunTriangle3D> triangles;
  std::vector<Vec3> view;  // the model being drawn, in view space
  struct SortKey {
    float depth;
    uint32_t order;
  };
  std::vector<SortKey> keys;
  std::vector<Vertex2D> vertices;  // the run in drawing order
  struct Batch {
    int image, first, count;  // a stretch of `vertices` with one texture
  };
  std::vector<Batch> batches;
};

using TriangleSinkFn = void (*)(int image, const Vertex2D* vertices, int count);

// Appends `mesh` placed at `position` as seen under `scene`. Faces whose corners run
// counterclockwise on the screen are their backs and are left out, unless their material is
// double-sided (then the back is lit as the side that shows).
void AppendMeshToRun(DrawRun3D& run, const Mesh3D& mesh, Vec3 position, const Scene3D& scene);
// Draws the run farthest first (equal depths in the order drawn) and empties it.
void FlushRun(DrawRun3D& run, TriangleSinkFn sink);
// Gives the run's buffers room for `triangles` triangles (up to kMaxRunTriangles) and models of
// `positions` corners, so that runs within that size allocate nothing.
void ReserveRun(DrawRun3D& run, size_t triangles, size_t positions);

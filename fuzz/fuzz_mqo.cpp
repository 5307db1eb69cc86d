// libFuzzer target for model files: the .mqo reader on arbitrary bytes and, when it accepts them,
// the kit's model build and one draw of the model through the painter's run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/mesh3d.h"
#include "platform/model3d_run.h"
#include "platform/mqo_reader.h"
#include "platform/scene3d.h"

namespace {

int NoTexture(const char*) { return -1; }
void DropTriangles(int, const Vertex2D*, int) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MqoDocument doc;
  std::string error;
  if (!MqoParse(data, size, doc, error)) return 0;
  Mesh3D mesh;
  BuildMesh3D(doc, "", NoTexture, mesh);
  static DrawRun3D run;
  Scene3D scene;
  scene.camera = MakeCamera3D({-140, 0, -450}, 0, 0.6981317f, 0);
  scene.fog = {true, 0, 0, 0, 7000, 13000};
  AppendMeshToRun(run, mesh, {0, 0, 0}, scene);
  FlushRun(run, DropTriangles);
  return 0;
}

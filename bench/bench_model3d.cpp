// The kit's 3D half on a backdrop like the game's: a tunnel model drawn 16 times along z under
// fog, then sorted and handed on (to a sink that drops it, so only our CPU work is timed).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/mesh3d.h"
#include "platform/model3d_run.h"
#include "platform/mqo_reader.h"
#include "platform/scene3d.h"

namespace {

// A tube of radius 400 and length 1000 along z, seen from inside: `around` x `along` quads.
std::string TunnelDocument(int around, int along) {
  std::string text =
      "Metasequoia Document\nFormat Text Ver 1.0\nMaterial 1 {\n"
      "\"wall\" col(0.6 0.7 0.9 1) dif(0.8) amb(0.6) emi(0.2)\n}\n"
      "Object \"tunnel\" {\n vertex " +
      std::to_string(around * (along + 1)) + " {\n";
  for (int j = 0; j <= along; ++j)
    for (int i = 0; i < around; ++i) {
      const double a = 2 * 3.14159265358979 * i / around;
      text += std::to_string(400 * std::cos(a)) + " " + std::to_string(400 * std::sin(a)) + " " +
              std::to_string(-1000.0 * j / along) + "\n";
    }
  text += " }\n face " + std::to_string(around * along) + " {\n";
  for (int j = 0; j < along; ++j)
    for (int i = 0; i < around; ++i) {
      const int a = j * around + i, b = j * around + (i + 1) % around;
      text += "4 V(" + std::to_string(a) + " " + std::to_string(a + around) + " " +
              std::to_string(b + around) + " " + std::to_string(b) + ") M(0)\n";
    }
  return text + " }\n}\nEof\n";
}

const std::string& Tunnel() {
  static const std::string text = TunnelDocument(32, 16);
  return text;
}

int NoTexture(const char*) { return -1; }
void DropTriangles(int, const Vertex2D* vertices, int count) {
  benchmark::DoNotOptimize(vertices);
  benchmark::DoNotOptimize(count);
}

void BM_ParseAndBuildTunnel(benchmark::State& state) {
  const std::string& text = Tunnel();
  for (auto _ : state) {
    MqoDocument doc;
    std::string error;
    MqoParse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), doc, error);
    Mesh3D mesh;
    BuildMesh3D(doc, "", NoTexture, mesh);
    benchmark::DoNotOptimize(mesh.triangles.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndBuildTunnel)->Unit(benchmark::kMillisecond);

// One frame of the flight: 16 copies 1000 apart, camera inside, fog 7000 to 13000.
void BM_BackdropFrame(benchmark::State& state) {
  const std::string& text = Tunnel();
  MqoDocument doc;
  std::string error;
  MqoParse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), doc, error);
  Mesh3D mesh;
  BuildMesh3D(doc, "", NoTexture, mesh);
  Scene3D scene;
  scene.fog = {true, 0, 0, 0, 7000, 13000};
  scene.lights.standardIsPoint = true;
  scene.lights.pointPosition = {0, 0, -300};
  scene.lights.pointRange = 600;
  scene.lights.attenuation[1] = 0.004f;
  DrawRun3D run;
  float travel = 0;
  size_t triangles = 0;
  for (auto _ : state) {
    scene.camera = MakeCamera3D({30, 70, travel + 2000}, 0, 0, 0.2f);
    for (int k = 15; k >= 0; --k) AppendMeshToRun(run, mesh, {0, 0, 1000.0f * k}, scene);
    triangles = run.triangles.size();
    FlushRun(run, DropTriangles);
    travel = travel + 10 >= 1000 ? 0 : travel + 10;
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_BackdropFrame)->Unit(benchmark::kMillisecond);

}  // namespace

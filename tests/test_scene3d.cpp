/*
 * Tests for the 3D kit: camera projection, lighting and fog maths, mesh building from Metasequoia
 * text, and the draw run that sorts, batches, clips and hands triangles to a submit callback. The
 * run tests draw through AppendMeshToRun and FlushRun, and CaptureTriangles records each
 * submission in gSubmitted, which every test clears first. The kit tests go through the
 * handle-based Model, Camera, Light and Fog calls after Model3DSetBackend routes texture loads to
 * RecordTexture and triangles to the same capture. Model3DShutdown runs before and after each kit
 * test, so handles and lights start from scratch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit3d.h"
#include "platform/mesh3d.h"
#include "platform/model3d_run.h"
#include "platform/mqo_reader.h"
#include "platform/scene3d.h"

namespace {

// Single precision is enough here: the checks allow 0.01 pixels or more of error.
constexpr float kPi = 3.14159265f;
constexpr float kDegree = kPi / 180;

// ---- Camera and projection ----------------------------------------------------------------

struct CameraCase {
  // Each case places a camera and one world point and gives the pixel where the point must land.
  const char* name;
  Vec3 position;
  // Angles in radians. The cases show that a positive vertical angle looks down, a positive
  // horizontal angle turns toward +x, and twist rotates the picture.
  float vertical, horizontal, twist;
  Vec3 point;
  float screenX, screenY;
};

// The cases imply a 1024 x 768 screen centred on (512, 384) with 30 degrees above and below the
// axis. A point at 100 * tan(30) up, 100 ahead, reaches y 0, and the 4:3 aspect carries the same
// slope to x 1024.
TEST(Scene3D, CameraAnglesAndPerspective) {
  const float t30 = std::tan(30 * kDegree);
  const float s40 = std::sin(40 * kDegree), c40 = std::cos(40 * kDegree);
  const CameraCase cases[] = {
      {"straight ahead", {}, 0, 0, 0, {0, 0, 100}, 512, 384},
      {"top edge at 30 degrees up", {}, 0, 0, 0, {0, 100 * t30, 100}, 512, 0},
      {"right edge at aspect 4:3", {}, 0, 0, 0, {100 * t30 * 4 / 3, 0, 100}, 1024, 384},
      {"+x point brought to the centre",
       {},
       0,
       40 * kDegree,
       0,
       {100 * s40, 0, 100 * c40},
       512,
       384},
      {"ahead point seen left after turning",
       {},
       0,
       40 * kDegree,
       0,
       {0, 0, 100},
       512 - kFocalPixels * std::tan(40 * kDegree),
       384},
      {"looking down brings a low point up",
       {},
       30 * kDegree,
       0,
       0,
       {0, -100 * std::sin(30 * kDegree), 100 * std::cos(30 * kDegree)},
       512,
       384},
      {"ahead point rises when looking down",
       {},
       30 * kDegree,
       0,
       0,
       {0, 0, 100},
       512,
       384 - kFocalPixels * std::tan(30 * kDegree)},
      {"twist turns the picture clockwise",
       {},
       0,
       0,
       90 * kDegree,
       {0, 50, 100},
       512 + kFocalPixels * 0.5f,
       384},
      {"position shifts the view",
       {-140, 0, -450},
       0,
       40 * kDegree,
       0,
       {-140 + 300 * s40, 0, -450 + 300 * c40},
       512,
       384},
  };
  // Each case is projected twice: first into view space, then to pixels.
  for (const CameraCase& c : cases) {
    const Camera3D camera = MakeCamera3D(c.position, c.vertical, c.horizontal, c.twist);
    const Vec3 view = ToView(camera, c.point);
    // The point must lie in front of the near plane, or the screen position would mean nothing.
    ASSERT_GE(view.z, kNearPlane) << c.name;
    EXPECT_NEAR(ScreenX(view), c.screenX, 0.01f) << c.name;
    EXPECT_NEAR(ScreenY(view), c.screenY, 0.01f) << c.name;
  }
}

// ---- Light and fog ------------------------------------------------------------------------

TEST(Scene3D, PointLightFallsOffAndStopsAtItsRange) {
  // With constant 0, linear 0.004 and quadratic 0, the attenuation is 1 / (0.004 d). At d 250 that
  // gives 1, at d 500 it gives 0.5, and past the range of 600 the light gives nothing.
  Lights3D lights;
  lights.standardIsPoint = true;
  lights.pointPosition = {0, 0, -300};
  lights.pointRange = 600;
  lights.attenuation[0] = 0;
  lights.attenuation[1] = 0.004f;
  lights.attenuation[2] = 0;
  const Vec3 towardLight{0, 0, -1};
  // Light at z -300 and point at z -50 are 250 apart. The normal points straight at the light, so
  // only the attenuation counts.
  EXPECT_NEAR(DiffuseLight(lights, {0, 0, -50}, towardLight), 1.0f, 1e-5f);  // d 250
  EXPECT_NEAR(DiffuseLight(lights, {0, 0, 200}, towardLight), 0.5f, 1e-5f);  // d 500
  EXPECT_EQ(DiffuseLight(lights, {0, 0, 301}, towardLight), 0.0f);           // d 601
  // A normal facing away from the light gets 0, not a negative amount.
  EXPECT_EQ(DiffuseLight(lights, {0, 0, 200}, {0, 0, 1}), 0.0f);             // facing away
  // At 60 degrees off the normal, half as much.
  EXPECT_NEAR(
      DiffuseLight(lights, {0, 0, 200}, {std::sin(60 * kDegree), 0, -std::cos(60 * kDegree)}),
      0.25f, 1e-4f);
  // Quadratic 0.0001 at d 100 adds 1.0 and linear adds 0.4, so the divisor is 2.4.
  lights.attenuation[0] = 1;
  lights.attenuation[2] = 0.0001f;
  EXPECT_NEAR(PointAttenuation(lights, 100), 1 / (1 + 0.4f + 1.0f), 1e-6f);
}

TEST(Scene3D, DirectionalLightsAddWhenOn) {
  // The light travels along (1, -1, 1), so an upward normal gets cos = 1 / sqrt(3). A normal of
  // (0, 0, -1) gets the same.
  Lights3D lights;  // the standard light shines along (1, -1, 1)
  const Vec3 up{0, 1, 0};
  EXPECT_NEAR(DiffuseLight(lights, {}, up), 1 / std::sqrt(3.0f), 1e-5f);
  // A directional light that is off adds nothing, even though it is counted.
  lights.directional[0] = {{0, 0, 1}, false};
  lights.directionalCount = 1;
  const Vec3 facingCamera{0, 0, -1};
  EXPECT_NEAR(DiffuseLight(lights, {}, facingCamera), 1 / std::sqrt(3.0f), 1e-5f);
  lights.directional[0].on = true;
  // Switched on, the light runs along +z and meets the -z normal head on, adding a full 1 to the
  // standard light.
  EXPECT_NEAR(DiffuseLight(lights, {}, facingCamera), 1 / std::sqrt(3.0f) + 1, 1e-5f);
}

// Fog is a linear factor, 1 up to start and 0 from end on. At 10000 it is (13000 - 10000) / (13000
// - 7000) = 0.5.
TEST(Scene3D, LinearFogBetweenStartAndEnd) {
  Fog3D fog;
  EXPECT_EQ(FogFactor(fog, 1e9f), 1.0f);  // off
  fog.on = true;
  fog.start = 7000;
  fog.end = 13000;
  EXPECT_EQ(FogFactor(fog, 100), 1.0f);
  EXPECT_EQ(FogFactor(fog, 7000), 1.0f);
  EXPECT_NEAR(FogFactor(fog, 10000), 0.5f, 1e-6f);
  EXPECT_EQ(FogFactor(fog, 13000), 0.0f);
  EXPECT_EQ(FogFactor(fog, 19000), 0.0f);
  // When start equals end the factor steps straight from 1 to 0 at that depth.
  fog.start = fog.end;
  EXPECT_EQ(FogFactor(fog, 12999), 1.0f);
  EXPECT_EQ(FogFactor(fog, 13000), 0.0f);
}

// ---- Drawing through the run --------------------------------------------------------------

struct SubmitCall {
  int image;
  std::vector<Vertex2D> vertices;
};
// Shared by every run and kit test. The fixtures clear it in SetUp, and some tests clear it again
// between flushes.
std::vector<SubmitCall> gSubmitted;

// Keeps a copy of each submission, because the vertex pointer is only borrowed for the call.
void CaptureTriangles(int image, const Vertex2D* vertices, int count) {
  gSubmitted.push_back({image, std::vector<Vertex2D>(vertices, vertices + count)});
}

// Joins every submission in order, for tests that care about colours and order but not about
// batches.
std::vector<Vertex2D> AllSubmitted() {
  std::vector<Vertex2D> all;
  for (const SubmitCall& call : gSubmitted)
    all.insert(all.end(), call.vertices.begin(), call.vertices.end());
  return all;
}

// Any path containing a.png gets image 7 and any other path gets 8. The batching test looks for 7,
// and for -1 on an untextured material.
int TextureNumber(const char* path) {
  return std::string(path).find("a.png") != std::string::npos ? 7 : 8;
}

// Parse failures are reported with the parser's message, but the mesh is still built and returned,
// empty or not.
Mesh3D MeshFrom(const std::string& text) {
  MqoDocument doc;
  std::string error;
  EXPECT_TRUE(MqoParse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), doc, error))
      << error;
  Mesh3D mesh;
  BuildMesh3D(doc, "", TextureNumber, mesh);
  return mesh;
}

const char* kHeader = "Metasequoia Document\nFormat Text Ver 1.1\n";

// Metasequoia's standard cube, each face with a self-lit material of its own colour.
std::string CubeDocument() {
  // Material i has red (i + 1) * 0.1 and is fully self-lit, so the red of the drawn face tells
  // which face was drawn.
  std::string text = std::string(kHeader) + "Material 6 {\n";
  for (int i = 0; i < 6; ++i)
    text += "\"m" + std::to_string(i) + "\" col(" + std::to_string((i + 1) * 0.1) +
            " 0 0 1) dif(0) amb(0) emi(1)\n";
  return text + R"(}
Object "cube" {
	vertex 8 {
		-100.0000 100.0000 100.0000
		-100.0000 -100.0000 100.0000
		100.0000 100.0000 100.0000
		100.0000 -100.0000 100.0000
		100.0000 100.0000 -100.0000
		100.0000 -100.0000 -100.0000
		-100.0000 100.0000 -100.0000
		-100.0000 -100.0000 -100.0000
	}
	face 6 {
		4 V(0 2 3 1) M(0)
		4 V(2 4 5 3) M(1)
		4 V(4 6 7 5) M(2)
		4 V(6 0 1 7) M(3)
		4 V(6 4 2 0) M(4)
		4 V(1 3 5 7) M(5)
	}
}
)";
}

// A 200 x 200 square in the plane z = 0, facing -z, with material `material`.
std::string SquareDocument(const std::string& material) {
  return std::string(kHeader) + "Material 1 {\n\"m\" " + material + R"(
}
Object "square" {
	vertex 4 {
		-100 100 0
		100 100 0
		100 -100 0
		-100 -100 0
	}
	face 1 {
		4 V(0 1 2 3) M(0) UV(0 0 1 0 1 1 0 1)
	}
}
)";
}

class Run3DTest : public ::testing::Test {
 protected:
  void SetUp() override { gSubmitted.clear(); }
  // Queues the mesh at a world position, using the fixture's scene for camera, lights and fog at
  // the time of the call.
  void Draw(const Mesh3D& mesh, Vec3 position) { AppendMeshToRun(run_, mesh, position, scene_); }
  void Flush() { FlushRun(run_, CaptureTriangles); }
  DrawRun3D run_;
  Scene3D scene_;
};

struct CubeView {
  const char* name;
  Vec3 position;
  float vertical, horizontal;
  int material;
};

// Each camera sits 500 from the centre looking at the cube, so exactly one face, two triangles or
// 6 corners, must survive back-face culling.
TEST_F(Run3DTest, CubeShowsOnlyTheFaceTowardTheCamera) {
  const Mesh3D cube = MeshFrom(CubeDocument());
  // Metasequoia's front (+z in the file) faces the kit's camera with all angles 0.
  const CubeView views[] = {
      {"front", {0, 0, -500}, 0, 0, 0},       {"back", {0, 0, 500}, 0, kPi, 2},
      {"right", {500, 0, 0}, 0, -kPi / 2, 1}, {"left", {-500, 0, 0}, 0, kPi / 2, 3},
      {"above", {0, 500, 0}, kPi / 2, 0, 4},  {"below", {0, -500, 0}, -kPi / 2, 0, 5},
  };
  for (const CubeView& v : views) {
    gSubmitted.clear();
    scene_.camera = MakeCamera3D(v.position, v.vertical, v.horizontal, 0);
    Draw(cube, {});
    Flush();
    const std::vector<Vertex2D> seen = AllSubmitted();
    ASSERT_EQ(seen.size(), 6u) << v.name;
    // The expected byte for material m: for m 2, lround(0.3 * 255) = 77.
    const int red = static_cast<int>(std::lround((v.material + 1) * 0.1 * 255));
    for (const Vertex2D& p : seen) {
      EXPECT_EQ(p.r, red) << v.name;
      // The near face, 400 units away: 100 units off the axis is 166.3 pixels.
      EXPECT_NEAR(std::fabs(p.x - 512), kFocalPixels / 4, 0.05f) << v.name;
      EXPECT_NEAR(std::fabs(p.y - 384), kFocalPixels / 4, 0.05f) << v.name;
    }
  }
}

// Depths from the camera at z -1000 are 500, 2000, 1000 and 1500. Sorted farthest first, 2000 and
// 1500 share texture 7 and form one batch, the plain square at 1000 makes the second, and the one
// at 500 makes the third.
TEST_F(Run3DTest, FarthestFirstInBatchesOfOneTexture) {
  const Mesh3D textured = MeshFrom(SquareDocument("col(1 1 1 1) emi(1) tex(\"a.png\")"));
  const Mesh3D plain = MeshFrom(SquareDocument("col(1 1 1 1) emi(1)"));
  scene_.camera = MakeCamera3D({0, 0, -1000}, 0, 0, 0);
  Draw(textured, {0, 0, -500});  // nearest, drawn first
  Draw(textured, {0, 0, 1000});  // farthest
  Draw(plain, {0, 0, 0});
  Draw(textured, {0, 0, 500});
  Flush();
  ASSERT_EQ(gSubmitted.size(), 3u);
  EXPECT_EQ(gSubmitted[0].image, 7);
  // Two squares of two triangles each give 12 corners.
  EXPECT_EQ(gSubmitted[0].vertices.size(), 12u);  // the two far textured squares together
  EXPECT_EQ(gSubmitted[1].image, -1);
  EXPECT_EQ(gSubmitted[2].image, 7);
  // Within the first batch the square at depth 2000 comes before the one at 1500.
  EXPECT_NEAR(gSubmitted[0].vertices[0].x - 512, -kFocalPixels * 100 / 2000, 0.05f);
  EXPECT_NEAR(gSubmitted[0].vertices[6].x - 512, -kFocalPixels * 100 / 1500, 0.05f);
  EXPECT_NEAR(std::fabs(gSubmitted[2].vertices[0].x - 512), kFocalPixels * 100 / 500, 0.05f);
  // The run is empty after a flush.
  gSubmitted.clear();
  Flush();
  EXPECT_TRUE(gSubmitted.empty());
}

// Both squares are at the same depth, so the sort must be stable: green, drawn first, must come
// out first.
TEST_F(Run3DTest, EqualDepthsKeepTheDrawingOrder) {
  const Mesh3D red = MeshFrom(SquareDocument("col(1 0 0 1) emi(1)"));
  const Mesh3D green = MeshFrom(SquareDocument("col(0 1 0 1) emi(1)"));
  scene_.camera = MakeCamera3D({0, 0, -1000}, 0, 0, 0);
  Draw(green, {});
  Draw(red, {});
  Flush();
  const std::vector<Vertex2D> seen = AllSubmitted();
  ASSERT_EQ(seen.size(), 12u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(seen[i].g, 255);
  for (int i = 6; i < 12; ++i) EXPECT_EQ(seen[i].r, 255);
}

// Corners sit 100 off the axis in x and y, 519.6 from the light. Diffuse is cos (500 / d) times 1
// / (0.004 d), so the corners come out just under 0.5.
TEST_F(Run3DTest, LightAndFogColourTheCorners) {
  const Mesh3D white = MeshFrom(SquareDocument("col(1 1 1 0.5) dif(1) amb(0) emi(0)"));
  scene_.lights.standardIsPoint = true;
  scene_.lights.pointPosition = {0, 0, -300};
  scene_.lights.pointRange = 600;
  scene_.lights.attenuation[0] = 0;
  scene_.lights.attenuation[1] = 0.004f;
  scene_.lights.attenuation[2] = 0;
  scene_.camera = MakeCamera3D({0, 0, -1000}, 0, 0, 0);
  // Corners of the square at z 200 lie 500 (centre) to 519.6 (corner) from the light, at a slant.
  Draw(white, {0, 0, 200});
  Flush();
  std::vector<Vertex2D> seen = AllSubmitted();
  ASSERT_EQ(seen.size(), 6u);
  const float d = std::sqrt(500.0f * 500 + 2 * 100 * 100);
  const int expected = static_cast<int>(std::lround(255 * (500 / d) / (0.004f * d)));
  for (const Vertex2D& p : seen) {
    EXPECT_EQ(p.r, expected);
    // Material alpha 0.5 becomes 128, so the alpha is rounded, not cut.
    EXPECT_EQ(p.a, 128);
  }

  const Mesh3D glow = MeshFrom(SquareDocument("col(1 1 1 1) emi(1)"));
  // Depth 10000 gives a fog factor of 0.5. Red is then 255 * 0.5 rounded, 128, and blue stays 255
  // from both colours.
  scene_.fog = {true, 0, 0, 1, 7000, 13000};  // blue fog
  gSubmitted.clear();
  Draw(glow, {0, 0, 9000});  // depth 10000: half fogged
  Flush();
  seen = AllSubmitted();
  ASSERT_EQ(seen.size(), 6u);
  for (const Vertex2D& p : seen) {
    EXPECT_EQ(p.r, 128);
    EXPECT_EQ(p.b, 255);
  }
}

// The camera looks back from +z at the square's back. The single-sided copy is culled, and the
// double-sided copy's 6 corners are lit as if its normal faced the camera.
TEST_F(Run3DTest, BackFacesShowOnlyWhenDoubleSided) {
  const Mesh3D single = MeshFrom(SquareDocument("col(1 1 1 1) dif(1) amb(0)"));
  const Mesh3D both = MeshFrom(SquareDocument("col(1 1 1 1) dif(1) amb(0) dbls(1)"));
  scene_.lights.standardDirection = {0, 0, -1};           // shining toward the camera
  scene_.camera = MakeCamera3D({0, 0, 1000}, 0, kPi, 0);  // behind the square
  Draw(single, {});
  Draw(both, {});
  Flush();
  const std::vector<Vertex2D> seen = AllSubmitted();
  ASSERT_EQ(seen.size(), 6u);
  for (const Vertex2D& p : seen) EXPECT_EQ(p.r, 255);  // the back is lit as the side shown
}

// Most of the floor lies behind the camera at y 100. Near-plane clipping keeps the projected
// corners finite, and the guard band bounds them, so the lowest corner lands on the band's bottom
// edge.
TEST_F(Run3DTest, ClipsAtTheNearPlaneAndTheGuardBand) {
  // A floor under the camera running from behind it to far ahead.
  const std::string floor = std::string(kHeader) + R"(Object "floor" {
	vertex 4 {
		-1000 0 1000
		1000 0 1000
		1000 0 -5000
		-1000 0 -5000
	}
	face 1 {
		4 V(0 3 2 1)
	}
}
)";
  const Mesh3D mesh = MeshFrom(floor);
  scene_.camera = MakeCamera3D({0, 100, 0}, 0, 0, 0);
  Draw(mesh, {});
  Flush();
  const std::vector<Vertex2D> seen = AllSubmitted();
  ASSERT_GE(seen.size(), 3u);
  ASSERT_EQ(seen.size() % 3, 0u);
  float lowest = 0;
  for (const Vertex2D& p : seen) {
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_GE(p.x, -kGuardBandPixels - 0.5f);
    EXPECT_LE(p.x, 1024 + kGuardBandPixels + 0.5f);
    EXPECT_GT(p.y, 384.0f);  // the floor lies below the horizon
    lowest = std::max(lowest, p.y);
  }
  EXPECT_NEAR(lowest, 768 + kGuardBandPixels, 0.5f);

  // Wholly behind the camera: nothing.
  gSubmitted.clear();
  // Turned round at z -6000, the camera has the whole floor behind it, so nothing is submitted at
  // all.
  scene_.camera = MakeCamera3D({0, 100, -6000}, 0, kPi, 0);
  Draw(mesh, {});
  Flush();
  EXPECT_TRUE(gSubmitted.empty());
}

// A page (red, 200 x 200, facing -z) with two lines on it: green 1 unit above it near its middle,
// blue 3 units above it near its top edge. Seen from below, each line's own centre lies farther
// than the page's triangle under it, yet the page goes down first and the lines on it after it,
// the lower before the higher.
TEST_F(Run3DTest, DetailsLyingOnAFaceAreDrawnAfterIt) {
  const std::string text = std::string(kHeader) + R"(Material 3 {
"red" col(1 0 0 1) dif(0) amb(0) emi(1)
"green" col(0 1 0 1) dif(0) amb(0) emi(1)
"blue" col(0 0 1 1) dif(0) amb(0) emi(1)
}
Object "page" {
	vertex 12 {
		-100 100 0
		100 100 0
		100 -100 0
		-100 -100 0
		-80 30 1
		80 30 1
		80 20 1
		-80 20 1
		-40 70 3
		40 70 3
		40 60 3
		-40 60 3
	}
	face 3 {
		4 V(0 1 2 3) M(0)
		4 V(4 5 6 7) M(1)
		4 V(8 9 10 11) M(2)
	}
}
)";
  const Mesh3D page = MeshFrom(text);
  // A negative vertical angle looks up, so the camera below and in front of the page sees its
  // face.
  scene_.camera = MakeCamera3D({0, -400, -400}, -45 * kDegree, 0, 0);
  Draw(page, {});
  Flush();
  const std::vector<Vertex2D> seen = AllSubmitted();
  ASSERT_EQ(seen.size(), 18u);
  // Red is layer 0, green 1 and blue 2. The corners must never go back to a lower layer.
  auto layer = [](const Vertex2D& v) { return v.r == 255 ? 0 : v.g == 255 ? 1 : 2; };
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(layer(seen[i - 1]), layer(seen[i])) << "corner " << i;
}

// With facet 45, corners of faces meeting at 20 degrees share the mean normal, tilted 10 degrees
// from each face. A face at 90 degrees keeps its own flat normal.
TEST(Mesh3D, SmoothCornersWithinTheFacetAngle) {
  // Two faces meeting at 20 degrees (smoothed) and a third at 90 degrees (kept hard).
  const float s = std::sin(20 * kDegree) * 100, c = std::cos(20 * kDegree) * 100;
  const std::string text =
      std::string(kHeader) + "Object \"o\" {\n facet 45\n vertex 5 {\n0 0 0\n0 100 0\n100 0 0\n" +
      std::to_string(-c) + " 0 " + std::to_string(-s) +
      "\n0 0 -100\n }\n face 3 {\n3 V(0 1 2)\n3 V(0 3 1)\n" + "3 V(0 2 4)\n }\n}\n";
  const Mesh3D mesh = MeshFrom(text);
  ASSERT_EQ(mesh.triangles.size(), 3u);
  // In the kit's space the first face's normal is -z; its neighbour's leans 20 degrees away.
  const Vec3 shared = mesh.triangles[0].normal[0];
  EXPECT_NEAR(shared.z, -std::cos(10 * kDegree), 1e-3f);
  // Vertex 2 is used by the first face and the right-angled third face only, so nothing is
  // averaged into it.
  const Vec3 own = mesh.triangles[0].normal[2];  // vertex 2 is shared only with the hard face
  EXPECT_NEAR(own.z, -1.0f, 1e-5f);
  const Vec3 hard = mesh.triangles[2].normal[0];
  EXPECT_NEAR(hard.x, 0.0f, 1e-5f);
  EXPECT_NEAR(std::fabs(hard.y), 1.0f, 1e-5f);
}

// A texture name is joined to the model's folder. A Windows or Unix absolute path is cut to its
// file name, and an empty name, one with a newline or one ending in a separator gives "".
TEST(Mesh3D, TexturePathsAreRelativeToTheModel) {
  EXPECT_EQ(TexturePath("image/3D/", "sky.png"), "image/3D/sky.png");
  EXPECT_EQ(TexturePath("image/3D/", "tex\\sky.png"), "image/3D/tex\\sky.png");
  EXPECT_EQ(TexturePath("image\\3D\\", "C:\\work\\art\\sky.png"), "image\\3D\\sky.png");
  EXPECT_EQ(TexturePath("", "/home/someone/sky.png"), "sky.png");
  EXPECT_EQ(TexturePath("image/", ""), "");
  EXPECT_EQ(TexturePath("image/", "a\nb.png"), "");
  EXPECT_EQ(TexturePath("image/", "C:\\"), "");
}

// ---- The kit operations -------------------------------------------------------------------

std::vector<std::string> gTexturesAsked;
// Every texture load returns image 3, so submissions from a textured model can be recognised.
int RecordTexture(const char* path) {
  gTexturesAsked.push_back(path);
  return 3;
}

class Kit3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Model3DShutdown();
    Model3DSetBackend(RecordTexture, CaptureTriangles);
    gSubmitted.clear();
    gTexturesAsked.clear();
    // The folder name includes the test's name and the run's seed, so each test gets its own
    // folder.
    folder_ =
        std::filesystem::temp_directory_path() /
        ("mirubane_kit3d_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "models");
  }
  void TearDown() override {
    Model3DShutdown();
    Model3DSetBackend(nullptr, nullptr);
    std::filesystem::remove_all(folder_);
  }
  // Writes the text as bytes under models and returns the full path for ModelLoad.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / "models" / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::filesystem::path folder_;
};

// The damaged file and the missing file both give -1 and take no handle, so the first good model
// is handle 0. Only the texture of the material its face uses is requested, resolved next to the
// model.
TEST_F(Kit3DTest, LoadsDrawsAndReleasesModels) {
  // A second material no face uses: its texture is not loaded.
  const std::string square =
      Write("square.mqo",
            SquareDocument("col(1 1 1 1) emi(1) tex(\"skin.png\")\n\"spare\" tex(\"unused.png\")"));
  const std::string damaged = Write("damaged.mqo", "Metasequoia Document\nFormat Text Ver 1.0\n{");
  EXPECT_EQ(ModelLoad(damaged.c_str()), -1);
  EXPECT_EQ(ModelLoad((folder_ / "missing.mqo").string().c_str()), -1);
  const int model = ModelLoad(square.c_str());
  ASSERT_EQ(model, 0);
  ASSERT_EQ(gTexturesAsked.size(), 1u);
  EXPECT_EQ(gTexturesAsked[0], (folder_ / "models" / "skin.png").string());

  EXPECT_EQ(CameraSet(0, 0, -1000, 0, 0, 0), 0);
  EXPECT_EQ(ModelSetPosition(model, 0, 0, 1000), 0);
  EXPECT_EQ(ModelSetDepthTest(model, 1), 0);
  EXPECT_EQ(ModelSetDepthWrite(model, 1), 0);
  EXPECT_EQ(ModelDraw(model), 0);
  Model3DFlush();
  ASSERT_EQ(gSubmitted.size(), 1u);
  EXPECT_EQ(gSubmitted[0].image, 3);
  // Camera at -1000 and model at 1000 put the square at depth 2000.
  EXPECT_NEAR(gSubmitted[0].vertices[0].x - 512, -kFocalPixels * 100 / 2000, 0.05f);

  // Handle -1 is out of range and handle 1 was never given out; every call refuses both with -1.
  for (int handle : {-1, 1}) {
    EXPECT_EQ(ModelDraw(handle), -1);
    EXPECT_EQ(ModelSetPosition(handle, 0, 0, 0), -1);
    EXPECT_EQ(ModelSetDepthTest(handle, 1), -1);
    EXPECT_EQ(ModelSetDepthWrite(handle, 1), -1);
  }
  Model3DShutdown();
  EXPECT_EQ(ModelDraw(model), -1);
  EXPECT_EQ(ModelLoad(square.c_str()), 0);  // handles start again from 0
}

TEST_F(Kit3DTest, DirectionalLightHandlesAndFogSwitch) {
  // Handles are the slots 0 to kMaxDirectionalLights - 1. Once they are full, creating another
  // returns -1.
  for (int i = 0; i < kMaxDirectionalLights; ++i) EXPECT_EQ(LightCreateDirectional(-0.2f, 0, 1), i);
  EXPECT_EQ(LightCreateDirectional(0, 0, 1), -1);
  EXPECT_EQ(LightEnable(0, 0), 0);
  EXPECT_EQ(LightEnable(kMaxDirectionalLights, 1), -1);
  EXPECT_EQ(LightEnable(-1, 1), -1);

  // A self-lit square past the fog's end turns the fog's colour, and back when the fog is off.
  const int model = ModelLoad(Write("glow.mqo", SquareDocument("col(1 1 1 1) emi(1)")).c_str());
  ASSERT_EQ(model, 0);
  FogEnable(1);
  // Each channel is clamped to 0..255 on its own.
  FogColour(0, 300, -5);  // clamped to 0, 255, 0
  FogRange(7000, 13000);
  CameraSet(0, 0, 0, 0, 0, 0);
  // Depth 15000 is past the fog's end of 13000, so the factor is 0 and only the fog colour is
  // left.
  ModelSetPosition(model, 0, 0, 15000);
  ModelDraw(model);
  FogEnable(0);
  ModelDraw(model);
  // Fog is taken at the time each ModelDraw is called, not at flush. The first copy is green and
  // the second white, and their equal depth keeps that order.
  Model3DFlush();
  const std::vector<Vertex2D> seen = AllSubmitted();
  ASSERT_EQ(seen.size(), 12u);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(seen[i].r == 0 && seen[i].g == 255 && seen[i].b == 0);
  for (int i = 6; i < 12; ++i)
    EXPECT_TRUE(seen[i].r == 255 && seen[i].g == 255 && seen[i].b == 255);
}

}  // namespace

/*
 * Tests MqoParse, which reads a text Metasequoia document into flat lists of materials, objects,
 * vertices and triangles held in one MqoDocument. Faces split into triangles whose vertex indices
 * count across all objects. A face that cannot be used is left out and counted in droppedFaces,
 * and the rest still load. Damage to the document's structure makes the parse fail with a
 * non-empty error and leaves no vertices or triangles behind. A shared sample covers the normal
 * path, and tables of cut, damaged and oversized texts cover the failure paths and the caps.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/mqo_reader.h"

namespace {

// Hands a string's bytes and length to MqoParse.
bool Parse(const std::string& text, MqoDocument& doc, std::string& error) {
  return MqoParse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), doc, error);
}

// The header the reader accepts. The damaged cases show that a compressed format or version 2.0 is
// refused.
const std::string kHeader = "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\n";

// Scene and unknown chunks to skip, two materials, a quad, a triangle, a line, a face without a
// material, a hidden object and a third object whose indices start after the hidden one's.
const std::string kSample = kHeader + R"(Scene {
	pos 0.0000 0.0000 1500.0000
	dirlights 1 {
		light {
			dir 0.408 0.408 0.816
		}
	}
}
IncludeXml "sample.mqx"
Material 2 {
	"red" shader(3) col(1.000 0.000 0.000 1.000) dif(0.500) amb(0.250) emi(0.100) spc(0.000) power(5.00)
	"tiles" col(1.000 1.000 1.000 0.500) tex("tex\tiles.png") dbls(1)
}
Object "panel" {
	depth 0
	visible 15
	shading 0
	facet 30.0
	color 0.898 0.498 0.698
	vertexattr {
		uid {
			1 2 3 4 5
		}
	}
	vertex 5 {
		0.0000 0.0000 0.0000
		100.0000 0.0000 0.0000
		100.0000 100.0000 0.0000
		0.0000 100.0000 0.0000
		50.0000 50.0000 50.0000
	}
	face 4 {
		4 V(0 3 2 1) M(1) UV(0.0 1.0 0.0 0.0 1.0 0.0 1.0 1.0)
		3 V(0 1 4) M(0) COL(4294967295 4294967295 4294967295)
		2 V(0 4)
		3 V(1 2 4)
	}
}
Object "hidden" {
	visible 0
	vertex 3 {
		0 0 0
		1 0 0
		0 1 0
	}
	face 1 {
		3 V(0 1 2)
	}
}
Object "third" {
	vertex 3 {
		0 0 0
		1 0 0
		0 1 0
	}
	face 1 {
		3 V(2 1 0) M(7)
	}
}
Eof
)";

TEST(MqoReader, ReadsMaterialsObjectsAndFaces) {
  MqoDocument doc;
  std::string error;
  ASSERT_TRUE(Parse(kSample, doc, error)) << error;

  // Materials keep the order of the Material chunk, so index 0 is "red" and 1 is "tiles".
  ASSERT_EQ(doc.materials.size(), 2u);
  const MqoMaterial& red = doc.materials[0];
  EXPECT_FLOAT_EQ(red.r, 1.0f);
  EXPECT_FLOAT_EQ(red.g, 0.0f);
  EXPECT_FLOAT_EQ(red.diffuse, 0.5f);
  EXPECT_FLOAT_EQ(red.ambient, 0.25f);
  EXPECT_FLOAT_EQ(red.emissive, 0.1f);
  EXPECT_TRUE(red.texture.empty());
  EXPECT_FALSE(red.doubleSided);
  const MqoMaterial& tiles = doc.materials[1];
  EXPECT_FLOAT_EQ(tiles.a, 0.5f);
  EXPECT_EQ(tiles.texture, "tex\\tiles.png");
  EXPECT_TRUE(tiles.doubleSided);

  // The hidden object is still listed, and its vertices count toward 5 + 3 + 3 = 11.
  ASSERT_EQ(doc.objects.size(), 3u);
  // "shading 0" gives a flat object, and the third object, with no shading line, is smooth.
  EXPECT_FALSE(doc.objects[0].smooth);
  EXPECT_FLOAT_EQ(doc.objects[0].facetDegrees, 30.0f);
  EXPECT_TRUE(doc.objects[2].smooth);
  ASSERT_EQ(doc.vertices.size(), 11u);
  EXPECT_FLOAT_EQ(doc.vertices[4].z, 50.0f);

  // The quad splits into 0 3 2 and 0 2 1; the line and the hidden object give nothing.
  ASSERT_EQ(doc.triangles.size(), 5u);
  // The third object's vertices start at 5 + 3 = 8, so its V(2 1 0) becomes 10 9 8.
  const uint32_t expected[5][3] = {{0, 3, 2}, {0, 2, 1}, {0, 1, 4}, {1, 2, 4}, {10, 9, 8}};
  for (int t = 0; t < 5; ++t)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(doc.triangles[t].vertex[k], expected[t][k]) << t;
  EXPECT_EQ(doc.triangles[0].material, 1);
  EXPECT_EQ(doc.triangles[2].material, 0);
  EXPECT_EQ(doc.triangles[3].material, -1);  // no M()
  // The sample has two materials, so M(7) is out of range and maps to -1 like a face with no M().
  EXPECT_EQ(doc.triangles[4].material, -1);  // M(7) names no material
  EXPECT_EQ(doc.triangles[4].object, 2u);
  // UVs follow their corners through the split.
  const float u1[3] = {0, 1, 1}, v1[3] = {1, 0, 1};
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(doc.triangles[1].u[k], u1[k]);
    EXPECT_FLOAT_EQ(doc.triangles[1].v[k], v1[k]);
  }
  EXPECT_EQ(doc.droppedFaces, 0);
}

TEST(MqoReader, StepsOverBinaryDataAndAcceptsByteOrderMark) {
  // Braces, a quote, a newline, a NUL and a bracket, all inside the data chunk. The length in
  // "data [...]" also counts the NUL that follows them.
  const std::string binary("}}{{\"\n\0]x", 9);  // bytes that would upset a text reader
  std::string text = "\xEF\xBB\xBF" + kHeader + "Thumbnail 2 2 {\n  data [" +
                     std::to_string(binary.size() + 1) + "]\n" + binary + '\0' + "\n}\n" +
                     "Object \"a\" {\n vertex 3 {\n 0 0 0\n 1 0 0\n 0 1 0\n }\n"
                     " face 1 {\n 3 V(0 1 2)\n }\n}\n";
  MqoDocument doc;
  std::string error;
  ASSERT_TRUE(Parse(text, doc, error)) << error;
  EXPECT_EQ(doc.triangles.size(), 1u);
}

// Wraps vertex and face lines in one object that declares 3 vertices and 1 face.
std::string OneObject(const std::string& vertices, const std::string& faces) {
  return kHeader + "Object \"o\" {\n vertex 3 {\n" + vertices + "\n }\n face 1 {\n" + faces +
         "\n }\n}\n";
}
const std::string kTriangle = "0 0 0\n1 0 0\n0 1 0";

// One damaged text. The triangle and dropped counts are checked only when the parse succeeds.
struct DamagedCase {
  const char* name;
  std::string text;
  bool parses;
  size_t triangles;  // when it parses
  int dropped;
};

TEST(MqoReader, DamagedDocumentsFailOrLoseOnlyTheBadFace) {
  // Broken structure fails the whole parse, while a bad face only raises droppedFaces. Declared
  // counts are not trusted: 4000000000 vertices and 999999999 faces still give the one real
  // triangle. 100000 balanced braces parse, but the same depth left open fails.
  const DamagedCase cases[] = {
      {"empty", "", false, 0, 0},
      {"no header", "Object \"o\" {\n}\n", false, 0, 0},
      {"compressed format", "Metasequoia Document\nFormat Compress Ver 1.0\n", false, 0, 0},
      {"unknown version", "Metasequoia Document\nFormat Text Ver 2.0\n", false, 0, 0},
      {"truncated in vertices", kHeader + "Object \"o\" {\n vertex 3 {\n 0 0 0\n 1 0", false, 0, 0},
      {"truncated in a string", kHeader + "Object \"o", false, 0, 0},
      {"string across lines", kHeader + "Material 1 {\n \"m\ncol(1 1 1 1)\n}\n", false, 0, 0},
      {"stray close brace", kHeader + "}\n", false, 0, 0},
      {"unclosed chunk", kHeader + "Scene {\n pos 0 0 0\n", false, 0, 0},
      {"vertex short of a coordinate", OneObject("0 0 0\n1 0", "3 V(0 1 2)"), false, 0, 0},
      {"string among vertices", OneObject("0 0 \"x\"", "3 V(0 1 2)"), false, 0, 0},
      {"junk after a face", OneObject(kTriangle, "3 V(0 1 2) junk"), false, 0, 0},
      {"binary size past the end", kHeader + "Thumbnail {\n data [999999]\nabc\n}\n", false, 0, 0},
      {"repeated vertex chunk",
       kHeader + "Object \"o\" {\n vertex 1 {\n 0 0 0\n }\n vertex 1 {\n 0 0 0\n }\n}\n", false, 0,
       0},
      {"index past the end", OneObject(kTriangle, "3 V(0 1 3)"), true, 0, 1},
      {"negative index", OneObject(kTriangle, "3 V(0 -1 2)"), true, 0, 1},
      {"fractional index", OneObject(kTriangle, "3 V(0 1.5 2)"), true, 0, 1},
      {"huge index", OneObject(kTriangle, "3 V(0 1 99999999999999999999)"), true, 0, 1},
      {"NaN vertex", OneObject("nan 0 0\n1 0 0\n0 1 0", "3 V(0 1 2)"), true, 0, 1},
      {"printed NaN vertex", OneObject("1.#QNAN 0 0\n1 0 0\n0 1 0", "3 V(0 1 2)"), true, 0, 1},
      {"far-out vertex", OneObject("1e300 0 0\n1 0 0\n0 1 0", "3 V(0 1 2)"), true, 0, 1},
      {"infinite UV", OneObject(kTriangle, "3 V(0 1 2) UV(0 0 inf 0 0 0)"), true, 0, 1},
      {"UV count wrong", OneObject(kTriangle, "3 V(0 1 2) UV(0 0 1 0)"), true, 0, 1},
      {"corner count wrong", OneObject(kTriangle, "4 V(0 1 2)"), true, 0, 1},
      {"too many corners", OneObject(kTriangle, "65 V(0 1 2)"), true, 0, 1},
      {"fractional corner count", OneObject(kTriangle, "3.5 V(0 1 2)"), true, 0, 1},
      {"faces before vertices",
       kHeader + "Object \"o\" {\n face 1 {\n 3 V(0 1 2)\n }\n vertex 3 {\n" + kTriangle +
           "\n }\n}\n",
       true, 0, 1},
      {"counts not to be trusted",
       kHeader + "Object \"o\" {\n vertex 4000000000 {\n" + kTriangle +
           "\n }\n face 999999999 {\n 3 V(0 1 2)\n }\n}\n",
       true, 1, 0},
      {"deep nesting", kHeader + std::string(100000, '{') + std::string(100000, '}'), true, 0, 0},
      {"deep nesting unclosed", kHeader + std::string(100000, '{'), false, 0, 0},
  };
  for (const DamagedCase& c : cases) {
    MqoDocument doc;
    std::string error;
    const bool parsed = Parse(c.text, doc, error);
    EXPECT_EQ(parsed, c.parses) << c.name << ": " << error;
    if (parsed) {
      EXPECT_EQ(doc.triangles.size(), c.triangles) << c.name;
      EXPECT_EQ(doc.droppedFaces, c.dropped) << c.name;
    } else {
      // A failed parse must give a reason and leave no partial vertices or triangles.
      EXPECT_FALSE(error.empty()) << c.name;
      EXPECT_TRUE(doc.triangles.empty() && doc.vertices.empty()) << c.name;
    }
  }
}

TEST(MqoReader, EveryPrefixOfAGoodDocumentIsHandled) {
  // Cutting the sample anywhere gives a clean failure or a document with only sound triangles.
  for (size_t cut = 0; cut < kSample.size(); ++cut) {
    MqoDocument doc;
    std::string error;
    if (!Parse(kSample.substr(0, cut), doc, error)) continue;
    for (const MqoTriangle& t : doc.triangles)
      for (uint32_t v : t.vertex) ASSERT_LT(v, doc.vertices.size()) << cut;
  }
}

TEST(MqoReader, StopsAtTheCaps) {
  std::string vertices = kHeader + "Object \"o\" {\n vertex 1 {\n";
  // The chunk declares one vertex but holds kMqoMaxVertices + 1 lines, so the cap is applied to
  // the lines actually read.
  for (int i = 0; i <= kMqoMaxVertices; ++i) vertices += "0 0 0\n";
  vertices += " }\n}\n";
  std::string lines;
  // Reserves 9 bytes for each "2 V(0 1)\n". These two-corner faces give no triangles yet still
  // count toward the face cap.
  lines.reserve(static_cast<size_t>(kMqoMaxFaces + 1) * 9);
  for (int i = 0; i <= kMqoMaxFaces; ++i) lines += "2 V(0 1)\n";
  const std::string faces = OneObject(kTriangle, lines);

  MqoDocument doc;
  std::string error;
  // The same doc and error are reused, and each parse sets its own error.
  EXPECT_FALSE(Parse(vertices, doc, error));
  EXPECT_EQ(error, "too many vertices");
  EXPECT_FALSE(Parse(faces, doc, error));
  EXPECT_EQ(error, "too many faces");
}

}  // namespace

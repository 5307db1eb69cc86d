// Bullet shape files: the little-endian layout, patterns 12 and 17, damaged and missing files,
// and the 29 files the content tool makes.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>

#include "platform/kit.h"
#include "play/shape_file.h"
#include "core/assets.h"
#include "support_bullets.h"
#include "support_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumn = 7, kRow = 4;  // centre (272, 176)

// A shape of `count` kind-1 bullets in a fan, image 3, the rest of the slots empty.
BulletShape FanShape(int count) {
  // Zero-initialising leaves every slot past count at kind 0, which makes no bullet. Speed and
  // angle grow with the index, so each bullet can be matched to its slot.
  BulletShape shape = {};
  for (int i = 0; i < count; ++i) {
    shape.kind[i] = 1;
    shape.image[i] = 3;
    shape.speed[i] = 2.0f + 0.01f * i;
    shape.size[i] = 6.0f;
    shape.angle[i] = 0.03f * i;
  }
  return shape;
}

// Encodes into a buffer of exactly kShapeFileBytes and returns it as a string, so the tests can
// cut, extend or write it as file contents.
std::string Encoded(const BulletShape& shape) {
  uint8_t bytes[kShapeFileBytes];
  EncodeBulletShape(shape, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), kShapeFileBytes);
}

class ShapeFiles : public BulletTest {
 protected:
  // Moves into a fresh game folder that has a System subfolder, since the shape paths are relative
  // to the working directory. The scene starts at ScenePlay so that a switch to the error screen
  // shows.
  void SetUp() override {
    BulletTest::SetUp();
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    startDir_ = here;
    folder_ = MakeGameFolder(false);
    fs::create_directories(folder_ + "/System");
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    Shell.Scene = ScenePlay;
  }
  // Returns to the starting directory before removing the folder the test ran in.
  void TearDown() override {
    ASSERT_EQ(chdir(startDir_.c_str()), 0);
    fs::remove_all(folder_);
  }
  static void WriteShapeFile(int argument, const std::string& bytes) {
    char path[64];
    // Fails the test if BulletShapePath gives no path for the argument.
    ASSERT_TRUE(BulletShapePath(argument, path, sizeof path));
    WriteWholeFile(path, bytes);
  }
  std::string startDir_, folder_;
};

// The offsets checked here put kinds at 0, images at 800, speeds at 3200, sizes at 4000 and angles
// at 4800, with 200 four-byte entries each and 5600 bytes in all. Decoding must then give back
// every byte of the struct.
TEST_F(ShapeFiles, ValuesAreLittleEndianAtTheirOffsets) {
  BulletShape shape = {};
  shape.kind[1] = 7;
  shape.image[0] = 0x11223344;
  shape.speed[0] = 1.5f;  // 0x3FC00000
  shape.size[199] = -2.0f;  // 0xC0000000
  shape.angle[2] = 1.0f;  // 0x3F800000
  const std::string bytes = Encoded(shape);
  ASSERT_EQ(bytes.size(), 5600u);
  EXPECT_EQ(bytes.substr(4, 4), std::string("\x07\0\0\0", 4));
  EXPECT_EQ(bytes.substr(800, 4), "\x44\x33\x22\x11");
  EXPECT_EQ(bytes.substr(3200, 4), std::string("\0\0\xC0\x3F", 4));
  EXPECT_EQ(bytes.substr(4000 + 4 * 199, 4), std::string("\0\0\0\xC0", 4));
  EXPECT_EQ(bytes.substr(4800 + 8, 4), std::string("\0\0\x80\x3F", 4));
  BulletShape back;
  DecodeBulletShape(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back);
  EXPECT_EQ(std::memcmp(&back, &shape, sizeof shape), 0);
}

// Argument 4 selects the file; its 120 bullets must fill the cell's first 120 slots in order, each
// at the cell centre with the file's kind, image, speed and angle.
TEST_F(ShapeFiles, Pattern12CopiesTheFileIntoTheCell) {
  WriteShapeFile(4, Encoded(FanShape(120)));
  StartBlockPattern(12, 4, kColumn, kRow);
  EXPECT_EQ(Shell.Scene, ScenePlay);
  const std::vector<int> live = LiveIn(Cell(kColumn, kRow));
  ASSERT_EQ(live.size(), 120u);
  for (int i = 0; i < 120; ++i) {
    const int e = live[static_cast<size_t>(i)];
    EXPECT_EQ(e, BulletEntry(Cell(kColumn, kRow), i));
    EXPECT_EQ(Bullets.BulletKind[e], 1);
    EXPECT_EQ(Bullets.BulletImage[e], 3);
    EXPECT_FLOAT_EQ(Bullets.BulletX[e], 272.0f);
    EXPECT_FLOAT_EQ(Bullets.BulletY[e], 176.0f);
    EXPECT_FLOAT_EQ(Bullets.BulletSpeed[e], 2.0f + 0.01f * i);
    EXPECT_FLOAT_EQ(Bullets.BulletAngle[e], 0.03f * i);
  }
}

// The file holds 50 bullets, so slot 150 keeps the plain bullet placed in it, which makes 51 live
// in all. Pattern 17 also resets the emitter timer from 77 to 0.
TEST_F(ShapeFiles, Pattern17MakesReturningBulletsAndRestartsTheTimer) {
  WriteShapeFile(28, Encoded(FanShape(50)));
  const int cell = Cell(kColumn, kRow);
  const int keeps = BulletEntry(cell, 150);
  PutBullet(keeps, BulletPlain, 0, 10, 10, 1, 1, 1);  // the file has no bullet for this slot
  Emitters.EmitterTimer[cell] = 77;
  StartBlockPattern(17, 28, kColumn, kRow);
  EXPECT_EQ(LiveIn(cell).size(), 51u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Bullets.BulletKind[BulletEntry(cell, i)], BulletReturning);
  EXPECT_EQ(Bullets.BulletKind[keeps], BulletPlain);
  EXPECT_FLOAT_EQ(Bullets.BulletX[keeps], 272.0f);  // but moved to the centre like every slot
  EXPECT_EQ(Emitters.EmitterTimer[cell], 0);
}

TEST_F(ShapeFiles, AMissingOrUnreadableFileLeadsToTheErrorScreen) {
  // Arguments 0 and 28 have no file in this fresh folder, while 29 and -1 fall outside the 29
  // files. Every one of them leads to the error screen with no bullets.
  for (int argument : {0, 28, 29, -1}) {
    SCOPED_TRACE(argument);
    Shell.Scene = ScenePlay;
    StartBlockPattern(argument == 28 ? 17 : 12, argument, kColumn, kRow);
    EXPECT_EQ(Shell.Scene, SceneError);
    EXPECT_EQ(LiveCount(), 0);
  }
  // A folder or a named pipe where the file should be: refused at once, never waited on.
  fs::create_directory("System/SystemData003.bdst");
  ASSERT_EQ(mkfifo("System/SystemData004.bdst", 0644), 0);
  // Argument n names the file numbered n+1, so arguments 2 and 3 meet the folder and the pipe.
  for (int argument : {2, 3}) {
    SCOPED_TRACE(argument);
    Shell.Scene = ScenePlay;
    StartBlockPattern(12, argument, kColumn, kRow);
    EXPECT_EQ(Shell.Scene, SceneError);
  }
}

TEST_F(ShapeFiles, AShortFileMakesOnlyTheBulletsItHolds) {
  BulletShape shape = FanShape(200);
  WriteShapeFile(0, Encoded(shape).substr(0, 400 + 2));  // kinds 0..99 and half of kind 100
  StartBlockPattern(12, 0, kColumn, kRow);
  EXPECT_EQ(Shell.Scene, ScenePlay);
  const std::vector<int> live = LiveIn(Cell(kColumn, kRow));
  ASSERT_EQ(live.size(), 101u);  // kind 100's low byte (1) was read
  // Only the kind array was reached, so images and speeds read as 0.
  for (int e : live) {
    EXPECT_EQ(Bullets.BulletImage[e], 0);
    EXPECT_EQ(Bullets.BulletSpeed[e], 0.0f);
  }
  // An empty file makes no bullets but, unlike a missing one, keeps the play going.
  WriteShapeFile(1, "");
  StartBlockPattern(12, 1, kColumn, kRow);
  EXPECT_EQ(LiveCount(), 0);
  EXPECT_EQ(Shell.Scene, ScenePlay);
}

TEST_F(ShapeFiles, BytesPastTheRecordAreIgnored) {
  // A full record followed by 4000 bytes of 0x01 still gives exactly its 30 bullets.
  WriteShapeFile(9, Encoded(FanShape(30)) + std::string(4000, '\x01'));
  StartBlockPattern(12, 9, kColumn, kRow);
  EXPECT_EQ(Shell.Scene, ScenePlay);
  EXPECT_EQ(LiveIn(Cell(kColumn, kRow)).size(), 30u);
}

// Kinds 9, -1 and 1000000 leave their slots free while 8 is kept. The live count of 3 is slot 3
// plus the untouched kind-1 slots 4 and 5.
TEST_F(ShapeFiles, KindsOutsideZeroToEightLeaveTheSlotFree) {
  BulletShape shape = FanShape(6);
  shape.kind[0] = 9;
  shape.kind[1] = -1;  // would be an inert template for ever
  shape.kind[2] = 1000000;
  shape.kind[3] = 8;
  WriteShapeFile(5, Encoded(shape));
  StartBlockPattern(12, 5, kColumn, kRow);
  const int cell = Cell(kColumn, kRow);
  EXPECT_EQ(Bullets.BulletKind[BulletEntry(cell, 0)], BulletFree);
  EXPECT_EQ(Bullets.BulletKind[BulletEntry(cell, 1)], BulletFree);
  EXPECT_EQ(Bullets.BulletKind[BulletEntry(cell, 2)], BulletFree);
  EXPECT_EQ(Bullets.BulletKind[BulletEntry(cell, 3)], 8);
  EXPECT_EQ(LiveIn(cell).size(), 3u);
  // Pattern 17 makes no bullet of them either.
  for (int i = 0; i < 3; ++i) Bullets.BulletKind[BulletEntry(cell, i)] = BulletFree;
  StartBlockPattern(17, 5, kColumn, kRow);
  EXPECT_EQ(LiveIn(cell).size(), 3u);
}

// The non-finite speed, size and angle values, including a spark's size and a beam's angle, still
// produce all five bullets, each holding only finite values. One UpdateBullets pass then removes
// them all without a bar hit. Both patterns are run, with ResetPlay between them.
TEST_F(ShapeFiles, NonFiniteValuesMakeBulletsThatGoOnTheNextPass) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  BulletShape shape = FanShape(5);
  shape.speed[0] = nan;
  shape.size[1] = inf;
  shape.angle[2] = -inf;
  shape.kind[3] = BulletSpark;
  shape.size[3] = nan;  // a spark's opacity
  shape.kind[4] = BulletBeam;
  shape.angle[4] = nan;
  WriteShapeFile(6, Encoded(shape));
  for (int pattern : {12, 17}) {
    ResetPlay();
    Shell.Scene = ScenePlay;
    StartBlockPattern(pattern, 6, kColumn, kRow);
    const int cell = Cell(kColumn, kRow);
    EXPECT_EQ(LiveIn(cell).size(), 5u);
    for (int e : LiveIn(cell)) {
      EXPECT_TRUE(std::isfinite(Bullets.BulletX[e]) && std::isfinite(Bullets.BulletSpeed[e]) &&
                  std::isfinite(Bullets.BulletSize[e]) && std::isfinite(Bullets.BulletAngle[e]));
    }
    UpdateBullets();
    EXPECT_TRUE(LiveIn(cell).empty());
    EXPECT_EQ(Play.BarHitState, 0);
  }
}

TEST_F(ShapeFiles, ImagesOutsideTheBulletPicturesDrawNothing) {
  const int picture = LoadTestPicture("TestBullet");
  ASSERT_GE(picture, 0);
  // Every bullet picture slot gets the test picture, so any image index that reaches drawing
  // leaves a traced draw.
  for (int& image : Assets.ImgBullet) image = picture;
  BulletShape shape = FanShape(6);
  // Images 26, -1, 0x7FFFFFFF, -7 and 99 fall outside the pictures, while 25 is the last one
  // inside. The turned slowing bullet and the large spark cover the other drawing paths.
  shape.image[0] = 26;
  shape.image[1] = -1;
  shape.image[2] = 0x7FFFFFFF;
  shape.image[3] = 25;
  shape.kind[4] = BulletSlowing;  // drawn turned
  shape.image[4] = -7;
  shape.kind[5] = BulletSpark;
  shape.size[5] = 200;
  shape.image[5] = 99;
  WriteShapeFile(7, Encoded(shape));
  StartBlockPattern(12, 7, kColumn, kRow);
  // Counts the draws traced during one UpdateBullets pass.
  const int drawn = static_cast<int>(TracedDraws([] { UpdateBullets(); }).size());
  EXPECT_EQ(drawn, 1);  // only image 25
  EXPECT_EQ(LiveIn(Cell(kColumn, kRow)).size(), 6u);  // they still fly
}

// The files the content tool writes into the game folder.
TEST(GeneratedShapes, TwentyNineDistinctWellFormedShapes) {
  const fs::path system = fs::path(MIRUBANE_GAME_FOLDER) / "System";
  // Skipped when the content tool's first file is absent from the game folder.
  if (!fs::exists(system / "SystemData001.bdst")) GTEST_SKIP() << "no shape files in the game folder";
  std::set<std::string> seen;
  for (int argument = 0; argument < kShapeFileCount; ++argument) {
    char name[64];
    ASSERT_TRUE(BulletShapePath(argument, name, sizeof name));
    const std::string bytes = ReadWholeFile((fs::path(MIRUBANE_GAME_FOLDER) / name).string());
    ASSERT_EQ(bytes.size(), kShapeFileBytes) << name;
    // The set holds whole file contents, so its final size counts distinct files.
    seen.insert(bytes);
    BulletShape shape;
    DecodeBulletShape(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), shape);
    int bullets = 0;
    for (int i = 0; i < kShapeBullets; ++i) {
      // Bounds are checked only on slots that hold a bullet, that is, a kind other than 0.
      if (shape.kind[i] == 0) continue;
      ++bullets;
      EXPECT_GE(shape.image[i], 0);
      EXPECT_LE(shape.image[i], 24);
      EXPECT_GE(shape.speed[i], 1.5f);
      EXPECT_LE(shape.speed[i], 5.0f);
      EXPECT_GE(shape.size[i], 4.0f);
      EXPECT_LE(shape.size[i], 12.0f);
      EXPECT_TRUE(std::isfinite(shape.angle[i]));
    }
    EXPECT_GE(bullets, 24) << name;
  }
  EXPECT_EQ(seen.size(), 29u);
}

}  // namespace

// F5 screenshots: a headless run presses F5 while the logo intro shows the loading picture, and
// the file written is read back as a Windows bitmap.
#include <gtest/gtest.h>
#include <png.h>

#include <array>

#include "data/little_endian.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024, kHeight = 768;
constexpr uint8_t kPicture[3] = {200, 30, 90};  // red, green, blue
constexpr uint8_t kClear[3] = {86, 56, 56};
constexpr int kPictureWidth = 64, kPictureHeight = 48;

// The loading picture, which the logo intro draws at (0, 0) on its second pass: a small block of
// one colour in the top-left corner of an otherwise clear screen.
void WriteLoadingPicture(const fs::path& game) {
  fs::create_directories(game / "image/Menu");
  std::vector<uint8_t> rgb;
  for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) rgb.insert(rgb.end(), kPicture, kPicture + 3);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kPictureWidth;
  image.height = kPictureHeight;
  image.format = PNG_FORMAT_RGB;
  // The decoder goes by the content, not the name.
  ASSERT_TRUE(png_image_write_to_file(&image, (game / "image/Menu/LOADING.jpg").c_str(), 0,
                                      rgb.data(), 0, nullptr));
}

// The colour at (x, y), counted from the top of the picture, in a 24-bit bottom-up bitmap.
std::array<uint8_t, 3> PixelAt(const std::vector<uint8_t>& bmp, int x, int y) {
  size_t stride = (kWidth * 3 + 3) & ~3;
  size_t at = 54 + (kHeight - 1 - y) * stride + x * 3;
  return {bmp[at + 2], bmp[at + 1], bmp[at]};
}

TEST(Screenshot, F5WritesTheFrameAsA24BitBitmap) {
  TempDir game;
  WriteLoadingPicture(game.path());
  fs::create_directory(game.path() / "shots");
  // F5 held for three passes opens one dialog; the next press opens another, cancelled.
  HeadlessRun run = RunHeadless(game.path(), 7,
                                "1 key F5 down\n1 dialog shots/first\n4 key F5 up\n"
                                "5 key F5 down\n5 dialog cancel\n");
  ASSERT_EQ(run.exitCode, 0);
  const Json& dialogs = run.dump["dialogs"];
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0]["kind"].text, "save");
  ASSERT_EQ(dialogs[0]["filters"].size(), 1u);
  EXPECT_EQ(dialogs[0]["filters"][0].text, "ビットマップ形式 {*.bmp}|*.bmp");
  EXPECT_EQ(dialogs[0]["defaultExtension"].text, "bmp");
  EXPECT_EQ(dialogs[0]["answer"].text, "shots/first.bmp");
  EXPECT_EQ(dialogs[1]["answer"].text, "");
  EXPECT_EQ(std::distance(fs::directory_iterator(game.path() / "shots"), fs::directory_iterator()), 1);

  std::vector<uint8_t> bmp = ReadBytes(game.path() / "shots/first.bmp");
  const size_t pixelBytes = static_cast<size_t>(kWidth) * 3 * kHeight;
  ASSERT_EQ(bmp.size(), 54 + pixelBytes);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  struct HeaderField {
    const char* name;
    size_t offset, bytes;
    int64_t value;
  };
  const HeaderField header[] = {
      {"file size", 2, 4, static_cast<int64_t>(bmp.size())},
      {"pixel data offset", 10, 4, 54},
      {"information header size", 14, 4, 40},
      {"width", 18, 4, kWidth},
      {"height (positive: bottom-up rows)", 22, 4, kHeight},
      {"planes", 26, 2, 1},
      {"bits per pixel", 28, 2, 24},
      {"compression (none)", 30, 4, 0},
      {"image size", 34, 4, static_cast<int64_t>(pixelBytes)},
  };
  for (const HeaderField& f : header) {
    const int64_t value =
        f.bytes == 4 ? ReadLe32(&bmp[f.offset]) : bmp[f.offset] | bmp[f.offset + 1] << 8;
    EXPECT_EQ(value, f.value) << f.name << " at " << f.offset;
  }

  using Colour = std::array<uint8_t, 3>;
  const Colour picture = {kPicture[0], kPicture[1], kPicture[2]};
  const Colour clear = {kClear[0], kClear[1], kClear[2]};
  EXPECT_EQ(PixelAt(bmp, 0, 0), picture);
  EXPECT_EQ(PixelAt(bmp, kPictureWidth - 1, kPictureHeight - 1), picture);
  EXPECT_EQ(PixelAt(bmp, kPictureWidth, 0), clear);
  EXPECT_EQ(PixelAt(bmp, 0, kPictureHeight), clear);
  EXPECT_EQ(PixelAt(bmp, 0, kHeight - 1), clear);
  EXPECT_EQ(PixelAt(bmp, kWidth - 1, kHeight - 1), clear);
  EXPECT_EQ(PixelAt(bmp, 512, 384), clear);
}

}  // namespace

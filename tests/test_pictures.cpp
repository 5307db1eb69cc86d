// Picture decoding: the PNG colour types and depths and JPEG colour spaces a player's replacement
// picture may use all come out as the same sRGB pixels, and large pictures keep only the stored
// part of each row, repeated rows once.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/image_decode.h"

namespace {

struct Rgba {
  uint8_t r, g, b, a;
};

// A test picture: an opaque dark colour block (49, 47, 52), a half-transparent one, and fully
// transparent black margins on the left and right.
constexpr int kWidth = 640, kHeight = 128;
Rgba TestPixel(int x, int y) {
  if (x < 100 || x >= 540) return {0, 0, 0, 0};
  if (y < 64) return {49, 47, 52, 255};
  return {static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y * 2), 200, 128};
}

uint32_t Argb(Rgba p) {
  return (uint32_t{p.a} << 24) | (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b;
}

struct PngForm {
  const char* name;
  int colourType;  // PNG_COLOR_TYPE_...
  int depth;       // 8 or 16
  bool interlaced;
};

void WriteToVector(png_structp png, png_bytep data, size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// The test picture written as `form` (grey forms take the red channel, opaque forms drop alpha).
std::vector<uint8_t> EncodePng(const PngForm& form) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, WriteToVector, nullptr);
  png_set_IHDR(png, info, kWidth, kHeight, form.depth, form.colourType,
               form.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const bool grey = !(form.colourType & PNG_COLOR_MASK_COLOR);
  const bool alpha = form.colourType & PNG_COLOR_MASK_ALPHA;
  const int channels = (grey ? 1 : 3) + (alpha ? 1 : 0), bytes = form.depth / 8;
  std::vector<std::vector<uint8_t>> rows(kHeight, std::vector<uint8_t>(kWidth * channels * bytes));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba p = TestPixel(x, y);
      const uint8_t values[4] = {p.r, grey ? p.a : p.g, p.b, p.a};
      for (int c = 0; c < channels; ++c) {
        uint8_t* at = &rows[y][static_cast<size_t>((x * channels + c) * bytes)];
        at[0] = values[c];
        if (bytes == 2) at[1] = values[c];  // v * 257: the same value at 16 bits
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Picture Decode(const std::vector<uint8_t>& bytes, PictureRows rows = PictureRows::PackWhenLarge) {
  Picture picture;
  EXPECT_TRUE(DecodePicture(bytes.data(), bytes.size(), picture, rows));
  return picture;
}

// Every colour type and depth reads as the 8-bit picture would: 16-bit samples as the same sRGB
// values (a 16-bit file without a gamma chunk is not taken as linear light), grey as grey.
TEST(Pictures, EveryPngFormReadsAsItsEightBitTwin) {
  const PngForm forms[] = {
      {"RGBA 8", PNG_COLOR_TYPE_RGBA, 8, false},  {"RGBA 16", PNG_COLOR_TYPE_RGBA, 16, false},
      {"RGB 16", PNG_COLOR_TYPE_RGB, 16, false},  {"RGBA 8 interlaced", PNG_COLOR_TYPE_RGBA, 8, true},
      {"grey 16", PNG_COLOR_TYPE_GRAY, 16, false}, {"grey+alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
  };
  for (const PngForm& form : forms) {
    const Picture picture = Decode(EncodePng(form));
    ASSERT_EQ(picture.width, kWidth) << form.name;
    const bool grey = !(form.colourType & PNG_COLOR_MASK_COLOR);
    const bool alpha = form.colourType & PNG_COLOR_MASK_ALPHA;
    EXPECT_EQ(picture.hasAlpha, alpha) << form.name;
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        Rgba p = TestPixel(x, y);
        if (grey) p.g = p.b = p.r;
        if (!alpha) p.a = 255;
        wrong += picture.At(x, y) != Argb(p);
      }
    }
    EXPECT_EQ(wrong, 0) << form.name << ": pixel (100, 0) reads " << std::hex
                        << picture.At(100, 0) << " for " << Argb(TestPixel(100, 0));
  }
}

// A large picture keeps each row only from its first to its last pixel that is not transparent
// black, and the 64 identical rows of its opaque block once; what it reads everywhere is unchanged
// (every pixel is compared above), and it holds about the part that shows. Opaque pictures share
// their repeated rows too; pictures asked for whole keep every row.
TEST(Pictures, LargePicturesKeepTheirRowsPacked) {
  const size_t rowBytes = 440 * 4, distinctRows = 1 + kHeight / 2;
  const Picture packed = Decode(EncodePng({"RGBA 8", PNG_COLOR_TYPE_RGBA, 8, false}));
  ASSERT_TRUE(packed.Packed());
  int begin, end;
  const uint32_t* row5 = packed.Row(5, begin, end);
  EXPECT_EQ(begin, 100);
  EXPECT_EQ(end, 540);
  EXPECT_EQ(packed.Row(63, begin, end), row5) << "identical rows share their pixels";
  EXPECT_NE(packed.Row(64, begin, end), row5);
  EXPECT_LE(packed.memory.size(), rowBytes * distinctRows + 4096);
  const Picture interlaced = Decode(EncodePng({"interlaced", PNG_COLOR_TYPE_RGBA, 8, true}));
  EXPECT_LE(interlaced.memory.size(), rowBytes * distinctRows + 4096);
  EXPECT_EQ(interlaced.At(539, 100), packed.At(539, 100));

  const Picture opaque = Decode(EncodePng({"RGB 8", PNG_COLOR_TYPE_RGB, 8, false}));
  ASSERT_TRUE(opaque.Packed());
  EXPECT_LE(opaque.memory.size(), size_t{kWidth} * 4 * distinctRows + 4096);
  EXPECT_EQ(opaque.At(0, 0), 0xFF000000u);

  const std::vector<uint8_t> rgba = EncodePng({"RGBA 8", PNG_COLOR_TYPE_RGBA, 8, false});
  EXPECT_FALSE(Decode(rgba, PictureRows::Whole).Packed());
}

// A CMYK JPEG written by libjpeg: with Adobe's marker the inks are stored inverted (as Photoshop
// writes them), without it as they are.
std::vector<uint8_t> EncodeCmykJpeg(bool adobe, const uint8_t (&ink)[4]) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 32;
  info.image_height = 16;
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  info.write_Adobe_marker = adobe ? TRUE : FALSE;
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(32 * 4);
  for (int x = 0; x < 32; ++x)
    for (int c = 0; c < 4; ++c) row[x * 4 + c] = adobe ? 255 - ink[c] : ink[c];
  while (info.next_scanline < info.image_height) {
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

TEST(Pictures, CmykJpegsShowTheirColours) {
  // Cyan 0, magenta 200, yellow 100, black 50: what is left of the paper is (205, 44, 125).
  const uint8_t ink[4] = {0, 200, 100, 50};
  for (bool adobe : {true, false}) {
    const std::vector<uint8_t> bytes = EncodeCmykJpeg(adobe, ink);
    Picture picture;
    ASSERT_TRUE(DecodePicture(bytes.data(), bytes.size(), picture)) << "Adobe " << adobe;
    EXPECT_FALSE(picture.hasAlpha);
    const uint32_t p = picture.At(16, 8);
    EXPECT_NEAR(static_cast<int>(p >> 16 & 255), 205, 2) << "Adobe " << adobe;
    EXPECT_NEAR(static_cast<int>(p >> 8 & 255), 44, 2) << "Adobe " << adobe;
    EXPECT_NEAR(static_cast<int>(p & 255), 125, 2) << "Adobe " << adobe;
    EXPECT_EQ(p >> 24, 255u);
  }
}

}  // namespace

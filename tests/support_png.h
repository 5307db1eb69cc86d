// PNG pictures for tests and benchmarks: a small round bullet-like picture to write (RGBA,
// transparent corners), and any PNG read back as RGBA to look at its pixels.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

struct TestPicture {
  int width = 0, height = 0;
  bool hasAlpha = false;             // the file itself has an alpha channel
  std::vector<unsigned char> rgba;  // 4 bytes per pixel
  unsigned char Alpha(int x, int y) const {
    return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
  }
};

inline bool ReadTestPng(const std::string& path, TestPicture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// Writes a size x size round bullet-like picture.
inline bool WriteTestPng(const std::string& path, int size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(size) * 4);
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      const bool inside = dx * dx + dy * dy <= r * r;
      png_byte* p = &row[static_cast<size_t>(x) * 4];
      p[0] = 255;
      p[1] = static_cast<png_byte>(inside ? 80 + 10 * (x % 8) : 0);
      p[2] = 120;
      p[3] = inside ? 255 : 0;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

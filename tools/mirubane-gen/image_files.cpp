/*
 * Copies a canvas's pixels into a packed byte buffer and hands it to libpng or libjpeg, which
 * write into a FILE held by a unique_ptr. Both encoders report errors by longjmp back to a setjmp
 * in their Encode function, which turns them into a false result; the public writers then throw
 * std::runtime_error. Steps run in order: pack pixels, open the file, encode, then close with a
 * checked fclose.
 */
#include "image_files.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace gen {

namespace {

// If an encode error throws, the deleter still closes the handle as the File unwinds.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File OpenForWriting(const std::string& path) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) throw std::runtime_error("cannot create " + path);
  return f;
}

// release() hands the handle over first so the deleter never closes it a second time; fclose's
// result also catches buffered writes that failed.
void CloseChecked(File f, const std::string& path) {
  if (std::fclose(f.release()) != 0) throw std::runtime_error("cannot finish writing " + path);
}

}  // namespace

namespace {

// Encodes rows into an open file; false when libpng reports an error. Kept free of locals with
// destructors, since libpng reports errors by longjmp.
bool EncodePng(FILE* f, png_bytepp rows, int width, int height, bool opaque) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // setjmp returns nonzero when libpng longjmps here on an error, so this one branch covers both
  // failed creation and later failures.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePng(const std::string& path, const Canvas& c) {
  const bool opaque = c.IsOpaque();
  // An opaque canvas drops alpha: a 4 by 2 opaque canvas packs 4 * 2 * 3 = 24 bytes.
  const size_t channels = opaque ? 3 : 4;
  std::vector<png_byte> data(size_t(c.width) * size_t(c.height) * channels);
  for (size_t i = 0, o = 0; i < c.pixels.size(); ++i) {
    data[o++] = c.pixels[i].r;
    data[o++] = c.pixels[i].g;
    data[o++] = c.pixels[i].b;
    if (!opaque) data[o++] = c.pixels[i].a;
  }
  std::vector<png_bytep> rows(size_t(c.height));
  // Every row points into the single buffer at a stride of width * channels; with width 10 and
  // RGBA, row y starts at byte 40 * y.
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = data.data() + y * size_t(c.width) * channels;
  File f = OpenForWriting(path);
  if (!EncodePng(f.get(), rows.data(), c.width, c.height, opaque)) {
    throw std::runtime_error("libpng failed writing " + path);
  }
  CloseChecked(std::move(f), path);
}

namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
// err.mgr is the first member of JpegError, so the pointer libjpeg holds also addresses the
// JpegError and its jump buffer; error_exit must not return, hence the jump.
void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

// Compresses RGB rows into an open file; false when libjpeg reports an error (by longjmp).
bool EncodeJpeg(FILE* f, JSAMPLE* rgb, int width, int height, int quality) {
  jpeg_compress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Rows are tightly packed RGB: with width 100, scanline 2 starts at byte 600.
    JSAMPROW row = rgb + size_t(cinfo.next_scanline) * size_t(width) * 3;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

void WriteJpeg(const std::string& path, const Canvas& c, int quality) {
  // JPEG has no alpha, so only three channels are copied.
  std::vector<JSAMPLE> data(size_t(c.width) * size_t(c.height) * 3);
  for (size_t i = 0, o = 0; i < c.pixels.size(); ++i) {
    data[o++] = c.pixels[i].r;
    data[o++] = c.pixels[i].g;
    data[o++] = c.pixels[i].b;
  }
  File f = OpenForWriting(path);
  if (!EncodeJpeg(f.get(), data.data(), c.width, c.height, quality)) {
    throw std::runtime_error("libjpeg failed writing " + path);
  }
  CloseChecked(std::move(f), path);
}

}  // namespace gen

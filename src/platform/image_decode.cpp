#include "platform/image_decode.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include <jpeglib.h>

namespace {

bool SizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

bool AllocatePixels(Picture& out, int width, int height, bool hasAlpha) {
  out.width = width;
  out.height = height;
  out.hasAlpha = hasAlpha;
  return out.memory.Allocate(static_cast<size_t>(width) * height * 4);
}

// Where each distinct row of the picture being packed was stored, by a hash of its pixels.
using RowIndex = std::unordered_map<uint64_t, uint32_t>;

// Lays a large picture's rows down one after another in its own memory, each row written whole
// at cursor() before Add: the transparent black pixels at either end of a row are dropped, and a
// row identical to one laid down before is not stored again but shares it (the ending roll's
// panels and the fade picture are mostly repeated rows).
class RowPacker {
 public:
  RowPacker(Picture& picture, RowIndex& index) : picture_(picture), firstWith_(index) {
    picture.rows.resize(static_cast<size_t>(picture.height));
    index.clear();
  }

  size_t cursor() const { return cursor_; }

  void Add(int y) {
    uint32_t* row = picture_.pixels() + cursor_;
    int begin = 0, end = picture_.width;
    while (begin < end && row[begin] == 0) ++begin;
    while (end > begin && row[end - 1] == 0) --end;
    if (end == begin) begin = end = 0;
    if (begin > 0) std::memmove(row, row + begin, static_cast<size_t>(end - begin) * 4);
    const size_t length = static_cast<size_t>(end - begin);
    RowSpan& span = picture_.rows[static_cast<size_t>(y)];
    span = {static_cast<uint32_t>(cursor_), static_cast<uint16_t>(begin),
            static_cast<uint16_t>(end)};
    if (length == 0) return;
    const auto [first, isNew] = firstWith_.try_emplace(Hash(row, length), span.offset);
    if (!isNew && std::memcmp(picture_.pixels() + first->second, row, length * 4) == 0) {
      span.offset = first->second;
      return;
    }
    cursor_ += length;
  }

  // Gives the unused part back; a picture where nothing was dropped or shared keeps the plain
  // layout (every row whole at y * width).
  void Finish() {
    if (cursor_ == static_cast<size_t>(picture_.width) * picture_.height) {
      picture_.rows.clear();
      return;
    }
    picture_.memory.Shrink(cursor_ * 4);
  }

 private:
  // A hash of every seventh pixel: rows it cannot tell apart are compared whole.
  static uint64_t Hash(const uint32_t* pixels, size_t count) {
    uint64_t h = count * 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < count; i += 7) {
      h = (h ^ pixels[i]) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    return h;
  }

  Picture& picture_;
  size_t cursor_ = 0;
  RowIndex& firstWith_;
};

// A decode packs the rows when it is given an index to pack with (none for PictureRows::Whole)
// and the picture is large.
bool WorthPacking(const Picture& picture, const RowIndex* index) {
  return index && static_cast<size_t>(picture.width) * picture.height * 4 >= kPackMinBytes;
}

// Packs the rows of a picture decoded whole, in place (each row moves toward the start).
void PackAll(Picture& picture, RowIndex& index) {
  RowPacker packer(picture, index);
  for (int y = 0; y < picture.height; ++y) {
    const size_t at = static_cast<size_t>(y) * picture.width;
    if (packer.cursor() != at)
      std::memmove(picture.pixels() + packer.cursor(), picture.pixels() + at,
                   static_cast<size_t>(picture.width) * 4);
    packer.Add(y);
  }
  packer.Finish();
}

// ---- PNG ----------------------------------------------------------------------------------------

struct PngSource {
  const uint8_t* data;
  size_t size, position;
};

void PngRead(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->size - source->position) png_error(png, "file cut short");
  std::memcpy(out, source->data + source->position, count);
  source->position += count;
}

// Errors leave through the jump buffer; neither errors nor warnings are printed.
void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarn(png_structp, png_const_charp) {}

// Sets the transformations that give 8-bit BGRA rows (A 0xFF without transparency) as sRGB.
void SetPngTransforms(png_structp png, bool hasAlpha) {
  png_set_expand(png);  // palette to RGB, low-depth grey to 8 bits, tRNS to an alpha channel
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  // Screen and default file gamma both sRGB: only a file that names another gamma is converted.
  png_set_gamma(png, PNG_DEFAULT_sRGB, PNG_DEFAULT_sRGB);
  png_set_bgr(png);
  if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
}

// Reads the rows of a non-interlaced picture one by one, packing each as it arrives, so that
// the whole picture is never held unpacked. The pages are provided a stretch ahead of the rows.
void ReadPngRowsPacked(png_structp png, Picture& out, RowIndex& index) {
  constexpr size_t kPopulateAhead = 1 << 20;
  RowPacker packer(out, index);
  for (int y = 0; y < out.height; ++y) {
    out.memory.Populate((packer.cursor() + static_cast<size_t>(out.width)) * 4 + kPopulateAhead);
    png_read_row(png, reinterpret_cast<png_bytep>(out.pixels() + packer.cursor()), nullptr);
    packer.Add(y);
  }
  packer.Finish();
}

void ReadPngRowsWhole(png_structp png, Picture& out, int passes) {
  out.memory.Populate(out.memory.size());
  const size_t pitch = static_cast<size_t>(out.width) * 4;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < out.height; ++y)
      png_read_row(png, out.memory.data() + y * pitch, nullptr);
}

bool DecodePng(const uint8_t* data, size_t size, Picture& out, RowIndex* index) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource source = {data, size, 0};
  // Everything below the setjmp that must survive a longjmp lives in `out`, `source`, `index` or
  // is POD.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    out = Picture{};
    return false;
  }
  png_set_read_fn(png, &source, PngRead);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  // Every chunk's CRC is still checked; the zlib stream's own Adler-32 only repeats that work.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  const bool hasAlpha =
      (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (!SizeAllowed(width, height)) png_error(png, "size");
  SetPngTransforms(png, hasAlpha);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "row size");
  if (!AllocatePixels(out, static_cast<int>(width), static_cast<int>(height), hasAlpha))
    png_error(png, "memory");
  if (WorthPacking(out, index) && passes == 1) {
    ReadPngRowsPacked(png, out, *index);
  } else {
    ReadPngRowsWhole(png, out, passes);
    if (WorthPacking(out, index)) PackAll(out, *index);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// ---- JPEG ---------------------------------------------------------------------------------------

struct JpegError {
  jpeg_error_mgr base;
  jmp_buf escape;
};

void JpegFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->escape, 1); }
// libjpeg reports damaged data (a file cut short, a bad Huffman code) as a warning and goes on,
// filling the rest with grey; such a picture is refused whole, like a damaged PNG. Trace messages
// (levels 1 and up) are ignored.
void JpegWarningFails(j_common_ptr info, int level) {
  if (level < 0) JpegFail(info);
}

// Called as the decoder reads: a progressive picture past the scan limit fails.
void JpegLimitScans(j_common_ptr info) {
  if (info->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans)
    JpegFail(info);
}

// CMYK as libjpeg delivers it to BGRA, in place. Adobe's files store the inks inverted (0 full
// ink), which is what "what is left of the paper" is; plain CMYK stores the ink itself.
void CmykRowToBgra(uint8_t* row, int width, bool inverted) {
  for (int x = 0; x < width; ++x, row += 4) {
    int c = row[0], m = row[1], y = row[2], k = row[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    row[0] = static_cast<uint8_t>((y * k + 127) / 255);
    row[1] = static_cast<uint8_t>((m * k + 127) / 255);
    row[2] = static_cast<uint8_t>((c * k + 127) / 255);
    row[3] = 0xFF;
  }
}

bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out, RowIndex* index) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.base);
  error.base.error_exit = JpegFail;
  error.base.emit_message = JpegWarningFails;
  // Everything below the setjmp that must survive a longjmp lives in `out` or is POD.
  if (setjmp(error.escape)) {
    jpeg_destroy_decompress(&info);
    out = Picture{};
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_progress_mgr progress{};
  progress.progress_monitor = JpegLimitScans;
  info.progress = &progress;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  // The size is checked before decompression starts: its buffers are sized from the header.
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
      !SizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  if (!SizeAllowed(info.output_width, info.output_height) || info.output_components != 4 ||
      !AllocatePixels(out, static_cast<int>(info.output_width),
                      static_cast<int>(info.output_height), false)) {
    jpeg_destroy_decompress(&info);
    out = Picture{};
    return false;
  }
  const size_t pitch = static_cast<size_t>(out.width) * 4;
  out.memory.Populate(out.memory.size());
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[4];
    const JDIMENSION first = info.output_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(4, info.output_height - first);
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = out.memory.data() + (first + i) * pitch;
    const JDIMENSION read = jpeg_read_scanlines(&info, rows, count);
    if (cmyk)
      for (JDIMENSION i = 0; i < read; ++i)
        CmykRowToBgra(rows[i], out.width, info.saw_Adobe_marker != 0);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (WorthPacking(out, index)) PackAll(out, *index);
  return true;
}

}  // namespace

bool DecodePicture(const uint8_t* data, size_t size, Picture& out, PictureRows rows) {
  out = Picture{};
  if (!data || size < 4) return false;
  // The index lives here, above the decoders' setjmp: a damaged file leaves libpng's and
  // libjpeg's frames by longjmp, which runs no destructor there.
  RowIndex index;
  RowIndex* packing = rows == PictureRows::PackWhenLarge ? &index : nullptr;
  if (png_sig_cmp(data, 0, size < 8 ? size : 8) == 0) return DecodePng(data, size, out, packing);
  if (data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data, size, out, packing);
  return false;
}

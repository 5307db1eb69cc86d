// PNG and JPEG pictures decoded from memory buffers into 8-bit RGBA pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedImage {
  int width = 0, height = 0;
  bool hasAlpha = false;        // false for JPEG and PNG without an alpha channel or tRNS
  std::vector<uint8_t> rgba;    // width * height * 4 bytes, row by row from the top
};

// The largest picture accepted: sides up to 16384 and 32 Mi pixels (128 MiB of RGBA) in all, so
// that a hostile header cannot make the decoder claim gigabytes. The game's largest picture, the
// ending roll, has 8.6 million pixels.
constexpr int kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t{32} << 20;
// A progressive JPEG with more scans than this is refused (the limit TurboJPEG uses): each scan
// passes over the whole picture, so crafted files with thousands of tiny scans take minutes.
constexpr int kMaxJpegScans = 500;

// Detects the format from the data; false for anything that is not a decodable PNG or JPEG.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out);

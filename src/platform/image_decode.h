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

constexpr int kMaxImageSide = 16384;

// Detects the format from the data; false for anything that is not a decodable PNG or JPEG.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out);

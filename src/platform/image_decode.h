// PNG and JPEG pictures decoded from memory buffers straight into the kit's picture format
// (platform/picture.h): no zero-filled buffer, no conversion pass, no second copy.
//
// Colours are taken as sRGB, as picture viewers show them: 16-bit samples are scaled to 8 bits
// (a file's gAMA chunk, where present, is honoured); CMYK and YCCK JPEGs are converted, the
// inverted CMYK of Adobe's files included. Opaque pictures get alpha 0xFF in every pixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/picture.h"

// The largest picture accepted: sides up to 16384 and 32 Mi pixels (128 MiB) in all, so that a
// hostile header cannot make the decoder claim gigabytes. The game's largest picture, the ending
// roll, has 8.6 million pixels.
constexpr int kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t{32} << 20;
// A progressive JPEG with more scans than this is refused (the limit TurboJPEG uses): each scan
// passes over the whole picture, so crafted files with thousands of tiny scans take minutes.
constexpr int kMaxJpegScans = 500;
// Pictures of at least this many bytes keep their rows packed (picture.h).
constexpr size_t kPackMinBytes = 256 * 1024;

enum class PictureRows {
  PackWhenLarge,  // pack the rows of large pictures: trimmed, identical rows stored once
  Whole,          // every row whole (pictures handed to SDL as a surface)
};

// Detects the format from the data; false (and `out` empty) for anything that is not a
// decodable PNG or JPEG.
bool DecodePicture(const uint8_t* data, size_t size, Picture& out,
                   PictureRows rows = PictureRows::PackWhenLarge);

// libFuzzer target for pictures: bytes through the kit's decoder (PNG by its signature, JPEG by its
// start-of-image mark). A picture it accepts has a size within the kit's limits and every pixel.
// Each input must also decode quickly (libFuzzer's time-out): a hostile size or scan count is
// refused early.
#include <cstddef>
#include <cstdint>

#include "platform/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedImage picture;
  if (!DecodeImage(data, size, picture)) {
    if (!picture.rgba.empty()) __builtin_trap();  // a refused picture keeps no pixels
    return 0;
  }
  if (picture.width < 1 || picture.width > kMaxImageSide || picture.height < 1 ||
      picture.height > kMaxImageSide ||
      static_cast<uint64_t>(picture.width) * picture.height > kMaxImagePixels)
    __builtin_trap();
  if (picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
    __builtin_trap();
  // Touch the last pixel: the buffer is really that long.
  volatile uint8_t last = picture.rgba.back();
  (void)last;
  return 0;
}

// libFuzzer target for pictures: bytes through the kit's decoder (PNG by its signature, JPEG by its
// start-of-image mark). A picture it accepts has a size within the kit's limits and every pixel,
// whole or trimmed; a refused one holds nothing. Each input must also decode quickly (libFuzzer's
// time-out): a hostile size or scan count is refused early.
#include <cstddef>
#include <cstdint>

#include "platform/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Picture picture;
  if (!DecodePicture(data, size, picture)) {
    if (picture.memory.data() || !picture.rows.empty()) __builtin_trap();
    return 0;
  }
  if (picture.width < 1 || picture.width > kMaxImageSide || picture.height < 1 ||
      picture.height > kMaxImageSide ||
      static_cast<uint64_t>(picture.width) * picture.height > kMaxImagePixels)
    __builtin_trap();
  // Every stored pixel lies inside the block: read the first and last of each row.
  volatile uint32_t sum = 0;
  for (int y = 0; y < picture.height; ++y) {
    int begin, end;
    const uint32_t* row = picture.Row(y, begin, end);
    if (begin < 0 || end > picture.width || begin > end) __builtin_trap();
    if (end > begin) sum = sum + row[begin] + row[end - 1];
  }
  return 0;
}

// Rows of pixels blended with SDL's roundings (soft_canvas.h), two pixels at a time in 16-bit
// lanes (the compiler's vector extensions: SSE2 on x86-64) and the rest one by one. Internal to
// the software canvas.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/soft_canvas.h"

namespace soft_blend {

using Lanes = uint16_t __attribute__((vector_size(16)));  // two pixels, a channel a lane
using Bytes = uint8_t __attribute__((vector_size(8)));

inline Lanes Load(const uint32_t* p) {
  Bytes b;
  std::memcpy(&b, p, sizeof b);
  return __builtin_convertvector(b, Lanes);
}
inline void Store(uint32_t* p, Lanes v) {
  const Lanes opaque = {0, 0, 0, 255, 0, 0, 0, 255};
  const Bytes b = __builtin_convertvector(v | opaque, Bytes);
  std::memcpy(p, &b, sizeof b);
}
// x / 255 floored, for x up to 255 * 255.
inline Lanes Div255(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }
// Each pixel's alpha in all four of its lanes.
inline Lanes AlphaLanes(Lanes v) { return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7); }
inline Lanes Select(Lanes mask, Lanes yes, Lanes no) { return (yes & mask) | (no & ~mask); }

// Each source pixel's alpha scaled by `opacity` (floored), as SDL's generic blit rounds it.
inline void RowFaded(uint32_t* dest, const uint32_t* source, int count, uint32_t opacity) {
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    const Lanes s = Load(source + i), d = Load(dest + i);
    const Lanes a = Div255(AlphaLanes(s) * static_cast<uint16_t>(opacity));
    Store(dest + i, Div255(s * a) + Div255(d * (255 - a)));
  }
  for (; i < count; ++i) {
    const uint32_t a = (source[i] >> 24) * opacity / 255;
    if (a != 0) dest[i] = BlendFaded(source[i], dest[i], a);
  }
}

// Each source pixel's own alpha, full opacity, as SDL's alpha blit rounds it.
inline void RowPixelAlpha(uint32_t* dest, const uint32_t* source, int count) {
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    const Lanes s = Load(source + i), d = Load(dest + i);
    const Lanes a = AlphaLanes(s);
    const Lanes mixed = ((s * a) >> 8) + ((d * (255 - a)) >> 8);
    const Lanes kept = Select(reinterpret_cast<Lanes>(a == 0), d, mixed);
    Store(dest + i, Select(reinterpret_cast<Lanes>(a == 255), s, kept));
  }
  for (; i < count; ++i) {
    const uint32_t a = source[i] >> 24;
    if (a == 255)
      dest[i] = source[i];
    else if (a != 0)
      dest[i] = BlendPixelAlpha(source[i], dest[i], a);
  }
}

// One opacity over opaque pixels, as SDL's surface-alpha blit rounds it.
inline void RowConstant(uint32_t* dest, const uint32_t* source, int count, uint32_t opacity) {
  int i = 0;
  const uint16_t a = static_cast<uint16_t>(opacity), na = static_cast<uint16_t>(256 - opacity);
  for (; i + 2 <= count; i += 2)
    Store(dest + i, (Load(source + i) * a + Load(dest + i) * na) >> 8);
  for (; i < count; ++i) dest[i] = BlendConstant(source[i], dest[i], opacity);
}

}  // namespace soft_blend

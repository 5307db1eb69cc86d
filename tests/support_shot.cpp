/*
 * Reads a shot file whole and picks pixels out of it by byte offset.
 */
#include "support_shot.h"

#include <cstddef>
#include <cstdint>

#include "support_run.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr size_t kHeaderBytes = 54;

}  // namespace

bool Shot::Loaded() const { return bytes.size() == kHeaderBytes + size_t{kWidth} * kHeight * 3; }

std::array<int, 3> Shot::Pixel(int x, int y) const {
  // Rows are stored bottom-up as blue, green, red; pixel (0, 0) starts at byte 54 + 767 * 1024 * 3
  // = 2356278.
  const size_t at = kHeaderBytes + (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 3;
  return {static_cast<uint8_t>(bytes[at + 2]), static_cast<uint8_t>(bytes[at + 1]), static_cast<uint8_t>(bytes[at])};
}

Shot ReadShot(const std::string& path) { return Shot{ReadWholeFile(path)}; }

// The scrambling key of the asset archive, shared by the reader and the pack tool. Every byte of
// an archive file is exclusive-ored with key byte (its offset mod 12).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr size_t kArchiveKeyBytes = 12;
using ArchiveKey = std::array<uint8_t, kArchiveKeyBytes>;

// The source byte repeated over all 12 positions when no key string is set (the game sets none).
constexpr uint8_t kArchiveKeyFill = 0x4D;

// Tried when the header does not open with the derived key.
constexpr ArchiveKey kArchiveFallbackKey = {0x3A, 0x91, 0xC7, 0x0E, 0x5B, 0xE4,
                                            0x26, 0x8D, 0x71, 0xB8, 0x13, 0xFA};

constexpr uint8_t RotateLeft8(uint8_t v, int bits) {
  return uint8_t((v << bits) | (v >> (8 - bits)));
}
constexpr uint8_t SwapNibbles(uint8_t v) { return uint8_t((v << 4) | (v >> 4)); }

// The key from a key string: its bytes repeated to fill 12 (an empty string gives the fill
// byte), each position then through its own fixed byte operation.
constexpr ArchiveKey DeriveArchiveKey(std::string_view keyString) {
  ArchiveKey s{};
  for (size_t i = 0; i < kArchiveKeyBytes; ++i)
    s[i] = keyString.empty() ? kArchiveKeyFill : uint8_t(keyString[i % keyString.size()]);
  return {
      uint8_t(~s[0]),
      SwapNibbles(s[1]),
      RotateLeft8(s[2], 3),
      uint8_t(s[3] ^ 0x5A),
      uint8_t(~RotateLeft8(s[4], 1)),
      uint8_t(SwapNibbles(s[5]) ^ 0xC3),
      RotateLeft8(s[6], 5),
      uint8_t(~s[7] ^ 0x3C),
      uint8_t(RotateLeft8(s[8], 2) ^ 0x96),
      uint8_t(~SwapNibbles(s[9])),
      uint8_t(RotateLeft8(s[10], 7) ^ 0x1E),
      uint8_t(SwapNibbles(RotateLeft8(s[11], 1)) ^ 0x69),
  };
}

// The key used by the game and written by the pack tool by default.
constexpr ArchiveKey kArchiveGameKey = DeriveArchiveKey({});

// Scrambles or unscrambles (the same operation) bytes that sit at `offset` in the archive file.
inline void ScrambleArchiveBytes(uint8_t* bytes, size_t size, uint64_t offset,
                                 const ArchiveKey& key) {
  size_t k = size_t(offset % kArchiveKeyBytes);
  for (size_t i = 0; i < size; ++i) {
    bytes[i] ^= key[k];
    if (++k == kArchiveKeyBytes) k = 0;
  }
}

// FNV-1a, 32 bits: the checksum of the state hashes (mirubane-run --hash-state), of the content a
// replay names and of its stage files' names. Chain calls by passing the previous result as `hash`.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kFnv1aStart = 2166136261u;

inline uint32_t Fnv1a(const void* data, size_t size, uint32_t hash = kFnv1aStart) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

// The same steps over 32-bit words instead of bytes: four times fewer, for records made of 32-bit
// fields (a replay's checks hash megabytes in a play pass).
inline uint32_t Fnv1aWords(const void* data, size_t words, uint32_t hash = kFnv1aStart) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < words; ++i) {
    uint32_t word;
    __builtin_memcpy(&word, bytes + 4 * i, 4);
    hash = (hash ^ word) * 16777619u;
  }
  return hash;
}

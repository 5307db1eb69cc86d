// FNV-1a, 32 bits: the checksum of the state hashes (mirubane-run --hash-state) and of a replay's
// checks. Chain calls by passing the previous result as `hash`.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kFnv1aStart = 2166136261u;

inline uint32_t Fnv1a(const void* data, size_t size, uint32_t hash = kFnv1aStart) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

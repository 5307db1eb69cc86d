// Helpers shared by the archive tests: temporary folders, test data, and archives built with the
// writer, unscrambled for damaging and scrambled again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/archive_writer.h"
#include "test_files.h"

inline std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(size);
  for (uint8_t& b : out) b = uint8_t(rng());
  return out;
}

// Words from a small vocabulary with random breaks: compresses well, but not trivially.
inline std::vector<uint8_t> TextLikeBytes(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"block ", "ball ", "bullet ", "bar ", "laser ", "bomb ",
                                       "stage ", "quest ", "\n", "curtain ", "spiral "};
  std::mt19937 rng(seed);
  std::vector<uint8_t> out;
  while (out.size() < size) {
    const char* w = kWords[rng() % std::size(kWords)];
    out.insert(out.end(), w, w + std::char_traits<char>::length(w));
  }
  out.resize(size);
  return out;
}

inline std::vector<uint8_t> BuildArchive(const ArchiveNode& root, const ArchiveWriteOptions& options = {}) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(ArchiveWrite(root, options, bytes, error)) << error;
  return bytes;
}

// Unscrambles (or scrambles again) a whole archive written with `key`.
inline std::vector<uint8_t> Rescramble(std::vector<uint8_t> bytes, const ArchiveKey& key = kArchiveGameKey) {
  ScrambleArchiveBytes(bytes.data(), bytes.size(), 0, key);
  return bytes;
}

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

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mirubane-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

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

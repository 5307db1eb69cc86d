// The fuzzer's seeds and kept findings, run through the reader outside the fuzzer. An input's
// first byte selects how fuzz_archive reads it: 0 and 3 an archive as stored, 1 an archive's plain
// bytes, 2 a token stream (output size in two bytes, marker, tokens).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/archive_decompress.h"
#include "data/asset_archive.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Outcome {
  bool opened = false;   // archive inputs: it opened; token streams: they decoded
  int files = 0;         // files in the tree
  int readable = 0;      // of them, read whole
};

Outcome RunInput(const Bytes& input) {
  Outcome outcome;
  if (input.empty()) return outcome;
  Bytes rest(input.begin() + 1, input.end());
  int mode = input[0] % 4;
  if (mode == 2) {
    if (rest.size() < 3) return outcome;
    Bytes out(size_t(rest[0]) | (size_t(rest[1]) << 8));
    outcome.opened = ArchiveDecodeTokens(rest.data() + 3, rest.size() - 3, rest[2], out.data(), out.size());
    return outcome;
  }
  if (mode == 1) ScrambleArchiveBytes(rest.data(), rest.size(), 0, kArchiveGameKey);
  Archive archive;
  outcome.opened = ArchiveOpenMemory(archive, rest.data(), rest.size());
  ArchiveVisitTree(archive, [&](const std::string& path, const ArchiveEntry& entry) {
    if (entry.IsDirectory()) return;
    ++outcome.files;
    Bytes contents;
    ArchiveEntry found;
    if (ArchiveReadFile(archive, entry, contents) && ArchiveFindFile(archive, path, found) &&
        found.tableOffset == entry.tableOffset)
      ++outcome.readable;
  });
  return outcome;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

Bytes Load(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ArchiveCorpus, SeedsAreIntactArchivesAndStreams) {
  fs::path sourceRoot = fs::path(MIRUBANE_TEST_DATA).parent_path().parent_path();
  std::vector<fs::path> seeds = FilesIn(sourceRoot / "fuzz/corpus/archive");
  ASSERT_FALSE(seeds.empty());
  for (const fs::path& seed : seeds) {
    Bytes input = Load(seed);
    EXPECT_LT(input.size(), 4096u) << seed;
    Outcome outcome = RunInput(input);
    EXPECT_TRUE(outcome.opened) << seed;
    EXPECT_EQ(outcome.readable, outcome.files) << seed;
  }
}

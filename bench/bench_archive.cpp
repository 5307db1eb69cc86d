// Asset archive speed: token-stream compression and decompression throughput, and reading a whole
// folder of assets from an archive against reading the same files loose.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/archive_compress.h"
#include "data/archive_decompress.h"
#include "data/archive_writer.h"
#include "platform/file_layer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Asset-like data: runs of repeated words and of noise, so that it compresses about 3:1.
Bytes AssetLikeBytes(size_t size, uint32_t seed) {
  // Each pick appends one whole word with its trailing space.
  static const char* const kWords[] = {"block ", "ball ", "bullet ", "bar ", "laser ", "bomb ",
                                       "stage ", "quest ", "curtain ", "spiral "};
  std::mt19937 rng(seed);
  Bytes out;
  while (out.size() < size) {
    // One draw in four adds 12 random bytes; the other three add a word from the list.
    if (rng() % 4 == 0) {
      for (int i = 0; i < 12; ++i) out.push_back(uint8_t(rng()));
    } else {
      const char* w = kWords[rng() % std::size(kWords)];
      out.insert(out.end(), w, w + std::char_traits<char>::length(w));
    }
  }
  // The loop can overshoot by up to one word or 12 bytes, so the result is cut to exactly `size`:
  // asking for 10 after "bullet " and "laser " (13 bytes) keeps the first 10.
  out.resize(size);
  return out;
}

struct Packed {
  Bytes data, packed;
  // 4 << 20 is 4,194,304 bytes from seed 1, compressed once here so neither benchmark times the
  // set-up.
  Packed() : data(AssetLikeBytes(4 << 20, 1)) { ArchiveCompress(data.data(), data.size(), packed); }
};

const Packed& FourMegabytes() {
  // The first benchmark to run builds this, and both then share the same input.
  static const Packed p;
  return p;
}

void BM_ArchiveDecompress(benchmark::State& state) {
  const Packed& p = FourMegabytes();
  Bytes out;
  for (auto _ : state) {
    // The original size is passed in as known, and `out` is reused from one iteration to the next.
    bool ok = ArchiveDecompress(p.packed.data(), p.packed.size(), uint32_t(p.data.size()), out);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(out.data());
  }
  // Both directions count uncompressed bytes, so their throughputs compare directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.data.size()));
  // Compressed size over original size: about 0.33 for 3:1 data.
  state.counters["packed/size"] = double(p.packed.size()) / double(p.data.size());
}
BENCHMARK(BM_ArchiveDecompress)->Unit(benchmark::kMillisecond);

void BM_ArchiveCompress(benchmark::State& state) {
  const Packed& p = FourMegabytes();
  Bytes packed;
  for (auto _ : state) {
    ArchiveCompress(p.data.data(), p.data.size(), packed);
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.data.size()));
}
BENCHMARK(BM_ArchiveCompress)->Unit(benchmark::kMillisecond);

// 200 asset files of 8 to 64 KiB in four folders, both as a loose folder and as "image.pack".
struct AssetFolder {
  std::string root;
  std::vector<std::string> names;
  int64_t totalBytes = 0;

  AssetFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mirubane-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; if it fails, the current directory is used.
    root = mkdtemp(pattern.data()) ? pattern : std::string(".");
    ArchiveNode tree;
    std::mt19937 rng(2);
    for (int i = 0; i < 200; ++i) {
      // i % 4 spreads the 200 files over set0..set3, 50 each.
      std::string name = "set" + std::to_string(i % 4) + "/asset" + std::to_string(i) + ".bin";
      // 8192 + rng() % 57344 gives sizes from 8192 to 65535 bytes.
      Bytes data = AssetLikeBytes(8192 + rng() % 57344, uint32_t(i));
      Write(root + "/loose/" + name, data);
      totalBytes += int64_t(data.size());
      names.push_back(name);
      // The move comes last, after the size has been counted and the loose copy written.
      ArchiveTreeAddFile(tree, name, std::move(data));
    }
    Bytes archive;
    std::string error;
    ArchiveWrite(tree, ArchiveWriteOptions{}, archive, error);
    Write(root + "/image.pack", archive);
  }
  ~AssetFolder() {
    std::error_code ec;
    // The error_code form reports failure in `ec` instead of throwing from a destructor.
    std::filesystem::remove_all(root, ec);
  }

  static void Write(const std::string& path, const Bytes& bytes) {
    // The setN folders must exist before ofstream can create a file in them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
};

// Argument 0: the loose folder; 1: the archive.
void BM_ReadAssetFolder(benchmark::State& state) {
  static const AssetFolder folder;
  FileLayerShutdown();
  FileSetArchiveExtension("pack");
  // No image folder exists on disk, only image.pack beside where it would be, and the layer was
  // told to look for that extension.
  std::string base = folder.root + (state.range(0) ? "/image/" : "/loose/");
  Bytes out;
  for (auto _ : state) {
    for (const std::string& name : folder.names) {
      bool ok = FileReadAll((base + name).c_str(), out);
      benchmark::DoNotOptimize(ok);
    }
  }
  // Each iteration reads all 200 files, so it counts their summed size.
  state.SetBytesProcessed(int64_t(state.iterations()) * folder.totalBytes);
  state.SetLabel(state.range(0) ? "image.pack" : "loose folder");
  FileLayerShutdown();
}
BENCHMARK(BM_ReadAssetFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

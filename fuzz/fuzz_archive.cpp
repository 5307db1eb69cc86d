// libFuzzer target: the archive reader and the file layer on hostile bytes.
//
// The first input byte picks what the rest is:
//   0  an archive file as stored (scrambled);
//   1  an archive's plain bytes, scrambled here with the game key, so that mutations guided by
//      the reader's comparisons land on the fields they aim at;
//   2  a bare token stream: output size (2 bytes), marker, tokens;
//   3  an archive file opened through the file layer as "image.pack" in a temporary folder.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/archive_decompress.h"
#include "data/asset_archive.h"
#include "platform/file_layer.h"

namespace {

const char* const kFixedPaths[] = {"A", "a.txt", "DIR\\B.BIN", "dir/sub/c", "..\\X", "\\A",
                                   "a/./../b/c", "./", "\x81\\\\x", ""};

void ReadEntry(const Archive& archive, const ArchiveEntry& entry) {
  std::vector<uint8_t> whole;
  if (!ArchiveReadFile(archive, entry, whole) || entry.IsCompressed()) return;
  uint8_t piece[64];
  uint64_t size = entry.size;
  for (uint64_t at : {uint64_t(0), size / 2, size ? size - 1 : 0, size, size + 1}) {
    size_t n = size_t(std::min<uint64_t>(sizeof piece, size > at ? size - at : 0));
    if (ArchiveReadStored(archive, entry, at, piece, n) &&
        (n && std::memcmp(piece, whole.data() + at, n) != 0))
      std::abort();  // a stored read must agree with the whole file
  }
}

void FuzzArchive(const uint8_t* data, size_t size) {
  Archive archive;
  if (!ArchiveOpenMemory(archive, data, size)) return;
  std::vector<std::string> paths;
  ArchiveVisitTree(archive, [&](const std::string& path, const ArchiveEntry& entry) {
    if (paths.size() < 64) paths.push_back(path);
    if (!entry.IsDirectory()) ReadEntry(archive, entry);
  });
  for (const char* path : kFixedPaths) paths.push_back(path);
  for (const std::string& path : paths) {
    ArchiveEntry entry;
    if (ArchiveFindFile(archive, path, entry)) ReadEntry(archive, entry);
    uint32_t record;
    if (ArchiveFindDirectory(archive, path, record))
      ArchiveListDirectory(archive, record, [](const ArchiveEntry&) {});
  }
}

void FuzzTokens(const uint8_t* data, size_t size) {
  if (size < 3) return;
  std::vector<uint8_t> out(size_t(data[0]) | (size_t(data[1]) << 8));
  ArchiveDecodeTokens(data + 3, size - 3, data[2], out.data(), out.size());
}

// Made on first use and removed at exit (kept on the heap: it must outlive static destructors).
const std::string& TempFolder() {
  static const std::string* folder = [] {
    auto* path = new std::string(
        (std::filesystem::temp_directory_path() / "fuzz-archive-XXXXXX").string());
    if (!mkdtemp(path->data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(TempFolder()); });
    return path;
  }();
  return *folder;
}

void Found(const char* name, bool isDirectory, void* user) {
  if (!isDirectory) static_cast<std::vector<std::string>*>(user)->push_back(name);
}

void FuzzFileLayer(const uint8_t* data, size_t size) {
  const std::string& folder = TempFolder();
  FileLayerShutdown();
  FileSetArchiveExtension("pack");
  if (FILE* f = std::fopen((folder + "/image.pack").c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  std::vector<std::string> names;
  FileFind((folder + "/image/*").c_str(), Found, &names);
  names.push_back("a.txt");
  for (const std::string& name : names) {
    int handle = FileOpen((folder + "/image/" + name).c_str());
    if (handle < 0) continue;
    uint8_t buffer[256];
    while (FileRead(handle, buffer, sizeof buffer) > 0) {
    }
    FileSeek(handle, -7, FileSeekEnd);
    FileRead(handle, buffer, sizeof buffer);
    FileSeek(handle, 3, FileSeekSet);
    FileSeek(handle, INT64_MAX, FileSeekCur);
    if (FileTell(handle) != FileSize(handle) || FileEof(handle)) std::abort();
    FileClose(handle);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  uint8_t mode = data[0] % 4;
  std::vector<uint8_t> rest(data + 1, data + size);
  switch (mode) {
    case 1:
      ScrambleArchiveBytes(rest.data(), rest.size(), 0, kArchiveGameKey);
      [[fallthrough]];
    case 0:
      FuzzArchive(rest.data(), rest.size());
      break;
    case 2:
      FuzzTokens(rest.data(), rest.size());
      break;
    default:
      FuzzFileLayer(rest.data(), rest.size());
      break;
  }
  return 0;
}

/*
 * Implements the three commands on top of the archive library. Build loads the folder into an
 * ArchiveNode tree, has ArchiveWrite turn it into bytes in memory, and writes them to disk in one
 * go. List and extract open the archive with ArchiveOpenFile and walk its entries with
 * ArchiveVisitTree. Extract checks each entry path before it writes anything. A failing entry is
 * reported and the walk goes on, with exit status 1 at the end.
 */
#include "pack_commands.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "data/asset_archive.h"
#include "folder_tree.h"

namespace fs = std::filesystem;

namespace {

// Any existing file is truncated. The stream state is tested after close, so a failed open, a
// failed write or a failed final flush all return false.
bool WriteWholeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  return bool(out);
}

// A path from the archive is extracted only when every part is a plain name, so that nothing
// lands outside the output folder.
bool SafeRelativePath(const std::string& path) {
  // The path is split on '/' and each part is checked. "a/b" passes. "a//b", "/a", "a/" and ""
  // each yield an empty part and fail, as do "." and "..".
  size_t start = 0;
  while (true) {
    size_t end = path.find('/', start);
    // At the last part end is npos, and npos as the length takes the rest of the string.
    std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool OpenForReading(const std::string& archivePath, Archive& archive) {
  if (ArchiveOpenFile(archive, archivePath.c_str())) return true;
  std::fprintf(stderr, "mirubane-pack: %s is not a readable archive\n", archivePath.c_str());
  return false;
}

}  // namespace

int PackBuild(const std::string& folder, const std::string& archivePath,
              const ArchiveWriteOptions& options) {
  ArchiveNode root;
  std::vector<uint8_t> bytes;
  std::string error;
  // Short-circuit: the message in error comes from whichever step fails first, and no file is
  // written.
  if (!LoadFolderTree(folder, root, error) || !ArchiveWrite(root, options, bytes, error)) {
    std::fprintf(stderr, "mirubane-pack: %s\n", error.c_str());
    return 1;
  }
  if (!WriteWholeFile(archivePath, bytes)) {
    std::fprintf(stderr, "mirubane-pack: cannot write %s\n", archivePath.c_str());
    return 1;
  }
  std::printf("%s: %zu bytes\n", archivePath.c_str(), bytes.size());
  return 0;
}

int PackList(const std::string& archivePath) {
  Archive archive;
  if (!OpenForReading(archivePath, archive)) return 1;
  const ArchiveHeader& h = archive.header;
  std::printf("version %u", unsigned(h.version));
  // Only versions from kArchiveFirstCodePageVersion on carry a code page worth showing.
  if (h.version >= kArchiveFirstCodePageVersion) std::printf(", code page %u", unsigned(h.codePage));
  std::printf("\n%10s %10s  %s\n", "size", "packed", "path");
  // Folders get a trailing slash and empty size columns. Entries that are not compressed show
  // "stored" in the packed column.
  ArchiveVisitTree(archive, [&](const std::string& path, const ArchiveEntry& entry) {
    if (entry.IsDirectory()) {
      std::printf("%10s %10s  %s/\n", "", "", path.c_str());
    } else if (entry.IsCompressed()) {
      std::printf("%10u %10u  %s\n", unsigned(entry.size), unsigned(entry.packedSize), path.c_str());
    } else {
      std::printf("%10u %10s  %s\n", unsigned(entry.size), "stored", path.c_str());
    }
  });
  return 0;
}

int PackExtract(const std::string& archivePath, const std::string& outFolder) {
  Archive archive;
  if (!OpenForReading(archivePath, archive)) return 1;
  int status = 0;
  // One buffer is reused for every entry's contents.
  std::vector<uint8_t> contents;
  ArchiveVisitTree(archive, [&](const std::string& path, const ArchiveEntry& entry) {
    const char* problem = nullptr;
    std::error_code ec;
    fs::path target = fs::path(outFolder) / path;
    if (!SafeRelativePath(path)) {
      problem = "unsafe name, skipped";
    } else if (entry.IsDirectory()) {
      // create_directories returns false both for an existing folder (ec clear) and on failure, so
      // only a set ec counts as a problem.
      if (!fs::create_directories(target, ec) && ec) problem = "cannot make the folder";
    } else if (!ArchiveReadFile(archive, entry, contents)) {
      problem = "damaged entry, skipped";
    } else if ((!fs::create_directories(target.parent_path(), ec) && ec) ||
               !WriteWholeFile(target, contents)) {
      problem = "cannot write the file";
    }
    if (problem) {
      std::fprintf(stderr, "mirubane-pack: %s: %s\n", path.c_str(), problem);
      status = 1;
    }
  });
  // The status is 1 if any entry was skipped or failed, even though the others were extracted.
  return status;
}

/*
 * Loads a folder recursively into an ArchiveNode tree, holding each regular file's bytes in memory
 * and skipping other entries. The first error stops the walk with a message. Children follow the
 * directory iterator's order, which the standard leaves unspecified.
 */
#include "folder_tree.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// is_directory follows links, so a link back to an ancestor recurses until this limit.
constexpr int kMaxDepth = 64;  // deeper trees are refused (and so are link cycles)

bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Only bad() counts as a failed read, since reaching the end of the file is expected.
  return !in.bad();
}

bool LoadFolder(const fs::path& folder, ArchiveNode& node, int depth, std::string& error) {
  if (depth > kMaxDepth) {
    error = "folders nested too deeply at " + folder.string();
    return false;
  }
  node.isDirectory = true;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    ArchiveNode child;
    child.name = path.filename().string();
    if (it->is_directory(ec)) {
      if (!LoadFolder(path, child, depth + 1, error)) return false;
    } else if (it->is_regular_file(ec)) {
      if (!ReadWholeFile(path, child.data)) {
        error = "cannot read " + path.string();
        return false;
      }
    } else {
      continue;  // sockets, devices and broken links hold no asset
    }
    node.children.push_back(std::move(child));
  }
  // Reached when opening or advancing the directory iterator failed.
  if (ec) {
    error = "cannot list " + folder.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

bool LoadFolderTree(const std::string& folder, ArchiveNode& root, std::string& error) {
  // Cleared first; after a failure the tree may still hold what was read before the error.
  root = ArchiveNode{};
  return LoadFolder(fs::path(folder), root, 0, error);
}

#include "platform/archive_mapping.h"

#include <cstring>

#include "data/archive_format.h"
#include "data/archive_pool.h"
#include "platform/asset_path.h"
#include "platform/file_layer.h"

namespace {

// Lifetime: the whole run; ArchiveMappingReset puts it back to the start.
struct ArchiveMappingState {
  std::string extension = kDefaultArchiveExtension;
  // The folder the last archive found replaces: its part count and its path upper-cased (the
  // cache key, as names match without regard to case), and the archive's host path.
  size_t cachedParts = 0;
  std::string cachedFolder;
  std::string cachedArchive;
};

const ArchiveMappingState kMappingDefaults;
ArchiveMappingState g_mapping;

std::string InnerPath(const std::vector<std::string>& parts, size_t first) {
  std::string inner;
  for (size_t i = first; i < parts.size(); ++i) {
    if (i > first) inner += '\\';
    inner += parts[i];
  }
  return inner;
}

bool MapFromCache(const std::vector<std::string>& parts, ArchiveMapping& mapping) {
  size_t n = g_mapping.cachedParts;
  if (g_mapping.cachedArchive.empty() || parts.size() <= n) return false;
  if (UpperAscii(HostPathOf(parts, n)) != g_mapping.cachedFolder) return false;
  mapping.archive = ArchivePoolOpen(g_mapping.cachedArchive);
  if (mapping.archive < 0) return false;
  mapping.inner = InnerPath(parts, n);
  return true;
}

}  // namespace

bool MapToArchive(const std::vector<std::string>& parts, ArchiveMapping& mapping) {
  if (MapFromCache(parts, mapping)) return true;
  for (size_t folders = 1; folders < parts.size(); ++folders) {
    std::string folder = HostPathOf(parts, folders);
    std::string candidate = folder + "." + g_mapping.extension;
    int slot = ArchivePoolOpen(candidate);
    if (slot < 0) continue;
    g_mapping.cachedParts = folders;
    g_mapping.cachedFolder = UpperAscii(folder);
    g_mapping.cachedArchive = candidate;
    mapping.archive = slot;
    mapping.inner = InnerPath(parts, folders);
    return true;
  }
  return false;
}

void ArchiveMappingReset() { g_mapping = kMappingDefaults; }

void FileSetArchiveExtension(const char* extension) {
  size_t length = extension ? std::strlen(extension) : 0;
  g_mapping = kMappingDefaults;
  if (length >= 1 && length <= kArchiveExtensionMax) g_mapping.extension = extension;
}

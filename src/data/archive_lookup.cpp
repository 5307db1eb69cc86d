// Path lookup and directory listing inside an open archive.
#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "data/asset_archive.h"

namespace {

// Deepest folder nesting ArchiveVisitTree enters.
constexpr int kMaxVisitDepth = 128;

// Splits a path at "\" and "/"; the trail byte of a double-byte character never splits.
std::vector<std::string_view> SplitPath(std::string_view path, ArchiveLeadRule rule) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    uint8_t b = uint8_t(path[i]);
    if (IsArchiveLeadByte(b, rule)) {
      ++i;
    } else if (b == '\\' || b == '/') {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(path.substr(start));
  return parts;
}

// A name prepared for comparison with name table entries.
struct SearchKey {
  std::string padded;  // search form followed by zeros to 4 L bytes
  uint16_t units = 0;
  uint16_t sum = 0;
};

bool MakeSearchKey(std::string_view name, ArchiveLeadRule rule, SearchKey& key) {
  if (name.size() > kArchiveMaxNameBytes) return false;
  std::string search = ArchiveSearchForm(name, rule);
  key.units = uint16_t(ArchiveNameUnits(search.size()));
  key.sum = ArchiveNameSum(search);
  key.padded = std::move(search);
  key.padded.resize(size_t(key.units) * 4, '\0');
  return true;
}

// Calls visit(entry) for each readable entry of a directory record until it returns false.
// Entries beyond the table block end the scan, so a damaged count cannot run on.
template <typename Visit>
void ScanDirectory(const Archive& a, const ArchiveDirRecord& dir, Visit&& visit) {
  for (uint64_t i = 0; i < dir.entryCount; ++i) {
    uint64_t offset = dir.firstEntry + i * a.entryBytes;
    if (offset > 0xFFFFFFFFu) return;
    ArchiveEntry entry;
    if (!ArchiveReadEntry(a, uint32_t(offset), entry)) {
      if (uint64_t(a.header.fileTable) + offset + a.entryBytes > a.table.size()) return;
      continue;  // a damaged name: skip this entry
    }
    if (!visit(entry)) return;
  }
}

// The first entry of a directory with the wanted directory bit whose name matches `key`.
bool FindInDirectory(const Archive& a, uint32_t record, const SearchKey& key, bool wantDirectory,
                     ArchiveEntry& found) {
  ArchiveDirRecord dir;
  if (!ArchiveReadDirRecord(a, record, dir)) return false;
  bool hit = false;
  ScanDirectory(a, dir, [&](const ArchiveEntry& entry) {
    if (entry.IsDirectory() != wantDirectory) return true;
    const uint8_t* name = a.table.data() + entry.nameOffset;
    if (ReadLe16(name) != key.units || ReadLe16(name + 2) != key.sum) return true;
    if (std::memcmp(name + kArchiveNameHeaderBytes, key.padded.data(), key.padded.size()) != 0)
      return true;
    found = entry;
    hit = true;
    return false;
  });
  return hit;
}

// Walks the folders of `parts` from the root: "." stays, ".." goes to the parent, an empty part
// goes to the root, a name enters the folder it matches. Returns the index of the first part
// that is not a folder (`record` is then the directory reached), parts.size() when all are, or
// -1 when the walk fails (".." at the root, a damaged record).
int WalkFolders(const Archive& a, const std::vector<std::string_view>& parts, uint32_t& record) {
  record = kArchiveRootRecord;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string_view part = parts[i];
    if (part == ".") continue;
    if (part.empty()) {
      record = kArchiveRootRecord;
      continue;
    }
    ArchiveDirRecord dir;
    if (!ArchiveReadDirRecord(a, record, dir)) return -1;
    if (part == "..") {
      ArchiveDirRecord parent;
      if (dir.parent == kArchiveNoParent || !ArchiveReadDirRecord(a, dir.parent, parent)) return -1;
      record = dir.parent;
      continue;
    }
    SearchKey key;
    ArchiveEntry folder;
    if (!MakeSearchKey(part, a.leadRule, key)) return -1;
    if (!FindInDirectory(a, record, key, true, folder)) return int(i);
    if (!ArchiveReadDirRecord(a, folder.dataOffset, dir)) return -1;
    record = folder.dataOffset;
  }
  return int(parts.size());
}

}  // namespace

bool ArchiveFindFile(const Archive& a, std::string_view path, ArchiveEntry& entry) {
  if (!ArchiveIsOpen(a) || path.empty()) return false;
  std::vector<std::string_view> parts = SplitPath(path, a.leadRule);
  uint32_t record;
  int stop = WalkFolders(a, parts, record);
  // The walk ends at the file's name; a missing folder on the way is looked for as a file.
  if (stop < 0 || size_t(stop) == parts.size()) return false;
  SearchKey key;
  return MakeSearchKey(parts[size_t(stop)], a.leadRule, key) &&
         FindInDirectory(a, record, key, false, entry);
}

bool ArchiveFindDirectory(const Archive& a, std::string_view path, uint32_t& record) {
  if (!ArchiveIsOpen(a)) return false;
  if (path.empty()) {
    record = kArchiveRootRecord;
    return true;
  }
  std::vector<std::string_view> parts = SplitPath(path, a.leadRule);
  return WalkFolders(a, parts, record) == int(parts.size());
}

void ArchiveListDirectory(const Archive& a, uint32_t record,
                          const std::function<void(const ArchiveEntry&)>& visit) {
  ArchiveDirRecord dir;
  if (!ArchiveIsOpen(a) || !ArchiveReadDirRecord(a, record, dir)) return;
  ScanDirectory(a, dir, [&](const ArchiveEntry& entry) {
    visit(entry);
    return true;
  });
}

void ArchiveVisitTree(const Archive& a,
                      const std::function<void(const std::string&, const ArchiveEntry&)>& visit) {
  if (!ArchiveIsOpen(a)) return;
  // A well-formed archive lists every entry at most once; more visits mean overlapping records.
  uint64_t budget = (a.table.size() - a.header.fileTable) / a.entryBytes;
  std::set<uint32_t> entered = {kArchiveRootRecord};
  struct Pending {
    ArchiveEntry entry;
    std::string path;
    int depth;
  };
  std::vector<Pending> stack;  // entries still to visit, the next one last
  auto expand = [&](uint32_t record, const std::string& prefix, int depth) {
    ArchiveDirRecord dir;
    if (!ArchiveReadDirRecord(a, record, dir)) return;
    size_t first = stack.size();
    ScanDirectory(a, dir, [&](const ArchiveEntry& entry) {
      if (budget == 0) return false;
      --budget;
      stack.push_back({entry, prefix + ArchiveDisplayName(a, entry), depth});
      return true;
    });
    std::reverse(stack.begin() + std::ptrdiff_t(first), stack.end());
  };
  expand(kArchiveRootRecord, "", 0);
  while (!stack.empty()) {
    Pending at = std::move(stack.back());
    stack.pop_back();
    visit(at.path, at.entry);
    if (at.entry.IsDirectory() && at.depth < kMaxVisitDepth &&
        entered.insert(at.entry.dataOffset).second)
      expand(at.entry.dataOffset, at.path + "/", at.depth + 1);
  }
}

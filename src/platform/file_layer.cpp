/*
 * Keeps a fixed table of open files whose index is the handle; each slot holds a loose file
 * descriptor or an entry of a pooled archive. FileOpen makes the path absolute, asks MapToArchive
 * whether an archive replaces its folder, and fills a free slot. Reads go through ReadAt, which
 * copies from a decompressed buffer, reads a stored entry from its archive, or reads the
 * descriptor at the tracked position. Each operation here takes the one recursive lock, and
 * FileClose releases the archive reference taken at open.
 */
#include "platform/file_layer.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>

#include "data/archive_pool.h"
#include "data/raw_file.h"
#include "platform/archive_mapping.h"
#include "platform/asset_path.h"
#include "platform/game_folders.h"

namespace {

// One file open through the layer: a loose file, or an entry of an archive (stored ones are
// read from the archive on demand, compressed ones are decompressed at open).
struct OpenFile {
  // A slot is free while used is false; FileClose resets the whole record, so fd and archive are
  // back to -1 for the next open.
  bool used = false;
  int fd = -1;        // loose file
  int archive = -1;   // archive pool slot
  ArchiveEntry entry;
  std::vector<uint8_t> contents;  // compressed entry, decompressed
  uint64_t size = 0;
  uint64_t position = 0;
  // Set only by a read that asks for bytes at the end and cleared by any seek; a read that ends
  // exactly at the end leaves it clear.
  bool eof = false;
};

// Lifetime: the whole run; FileLayerShutdown closes every file and resets it.
struct FileLayerState {
  OpenFile files[kMaxOpenFiles];
};

FileLayerState g_files;
// The layer is used by the main thread and the background loads' worker at once: every public
// operation holds this lock (recursive, since whole-file reads open, read and close).
std::recursive_mutex g_lock;

OpenFile* Lookup(int handle) {
  if (handle < 0 || handle >= kMaxOpenFiles || !g_files.files[handle].used) return nullptr;
  return &g_files.files[handle];
}

// The first free slot; -1 when kMaxOpenFiles files are open (the open then fails).
int FreeSlot() {
  for (int i = 0; i < kMaxOpenFiles; ++i)
    if (!g_files.files[i].used) return i;
  return -1;
}

// The parts of `path` made absolute against the data folder (the current directory unless the
// game is installed); false for a relative path when the current directory is unknown (removed,
// or too long).
bool AbsoluteParts(const char* path, std::vector<std::string>& parts) {
  // Both separators count as absolute; with a data folder set, a relative path resolves against it
  // and getcwd is never called.
  bool relative = path[0] != '/' && path[0] != '\\';
  if (relative && !Folders.DataFolder.empty()) {
    parts = AbsolutePathParts(path, Folders.DataFolder);
    return true;
  }
  char cwd[PATH_MAX];
  if (relative && !getcwd(cwd, sizeof cwd)) return false;
  parts = AbsolutePathParts(path, relative ? cwd : "");
  return true;
}

bool OpenInArchive(const ArchiveMapping& mapping, OpenFile& file) {
  const Archive& archive = ArchivePoolArchive(mapping.archive);
  if (!ArchiveFindFile(archive, mapping.inner, file.entry) ||
      !ArchiveEntryReadable(archive, file.entry))
    return false;
  // A compressed entry is decompressed whole at open, so its reads are memory copies and a corrupt
  // entry fails the open rather than a later read.
  if (file.entry.IsCompressed() && !ArchiveLoadCompressed(archive, file.entry, file.contents))
    return false;
  file.archive = mapping.archive;
  file.size = file.entry.size;
  // The retain pairs with the release in FileClose and comes after every check, so a failed open
  // holds no reference.
  ArchivePoolRetain(mapping.archive);
  return true;
}

bool ReadAt(const OpenFile& file, uint64_t position, void* out, size_t size) {
  if (file.archive >= 0) {
    if (file.entry.IsCompressed()) {
      std::memcpy(out, file.contents.data() + position, size);
      return true;
    }
    return ArchiveReadStored(ArchivePoolArchive(file.archive), file.entry, position, out, size);
  }
  return ReadFileAt(file.fd, position, out, size);
}

void ListLoose(const std::string& folder, const std::string& pattern, FileFoundFn found,
               void* user, int& count) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* e = readdir(dir)) {
    std::string_view name = e->d_name;
    // Names are matched against the last part of the pattern; stat follows links, and an entry it
    // cannot stat is reported as not a folder.
    if (name == "." || name == ".." || !WildcardMatch(pattern, name)) continue;
    struct stat st;
    bool isDirectory = stat((folder + "/" + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    found(e->d_name, isDirectory, user);
    ++count;
  }
  closedir(dir);
}

void ListArchived(const ArchiveMapping& mapping, const std::string& pattern, FileFoundFn found,
                  void* user, int& count) {
  const Archive& archive = ArchivePoolArchive(mapping.archive);
  // Inner archive paths use backslashes: the part after the last one is the pattern and the part
  // before it the folder listed, the empty name when there is no backslash.
  size_t cut = mapping.inner.rfind('\\');
  std::string folder = cut == std::string::npos ? "" : mapping.inner.substr(0, cut);
  uint32_t record;
  if (!ArchiveFindDirectory(archive, folder, record)) return;
  ArchiveListDirectory(archive, record, [&](const ArchiveEntry& entry) {
    std::string name = ArchiveDisplayName(archive, entry);
    if (!WildcardMatch(pattern, name)) return;
    found(name.c_str(), entry.IsDirectory(), user);
    ++count;
  });
}

}  // namespace

int FileOpen(const char* path) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  int handle = FreeSlot();
  std::vector<std::string> parts;
  if (!path || handle < 0 || !AbsoluteParts(path, parts)) return -1;
  OpenFile file;
  ArchiveMapping mapping;
  if (MapToArchive(parts, mapping)) {
    // An archive hides the folder it replaces: no loose file is tried.
    if (!OpenInArchive(mapping, file)) return -1;
  } else {
    file.fd = OpenRegularFile(HostPathOf(parts, parts.size()).c_str(), file.size);
    if (file.fd < 0) return -1;
  }
  file.used = true;
  // The slot is filled only after a successful open, so a failed open leaves it free; the move
  // hands over a decompressed buffer.
  g_files.files[handle] = std::move(file);
  return handle;
}

void FileClose(int handle) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  OpenFile* file = Lookup(handle);
  if (!file) return;
  if (file->fd >= 0) close(file->fd);
  if (file->archive >= 0) ArchivePoolRelease(file->archive);
  *file = OpenFile{};
}

int64_t FileRead(int handle, void* buffer, int64_t size) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  OpenFile* file = Lookup(handle);
  if (!file || size < 0) return -1;
  if (size == 0) return 0;
  if (!buffer) return -1;
  // Example: asking 100 bytes at position 250 of a 300-byte file reads 50 and leaves eof clear;
  // the next read returns 0 and sets it.
  uint64_t n = std::min<uint64_t>(uint64_t(size), file->size - file->position);
  if (n == 0) {
    if (size > 0) file->eof = true;
    return 0;
  }
  if (!ReadAt(*file, file->position, buffer, size_t(n))) return -1;
  file->position += n;
  return int64_t(n);
}

int FileSeek(int handle, int64_t offset, FileSeekOrigin origin) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  OpenFile* file = Lookup(handle);
  if (!file) return -1;
  int64_t base = origin == FileSeekCur ? int64_t(file->position)
                 : origin == FileSeekEnd ? int64_t(file->size)
                                         : 0;
  int64_t target;
  // An overflowing sum saturates toward the offset's sign before the clamp: a huge negative offset
  // lands at 0, a huge positive one at size.
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : INT64_MAX;
  file->position = uint64_t(std::clamp<int64_t>(target, 0, int64_t(file->size)));
  file->eof = false;
  return 0;
}

int64_t FileTell(int handle) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  OpenFile* file = Lookup(handle);
  return file ? int64_t(file->position) : -1;
}

int FileEof(int handle) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  OpenFile* file = Lookup(handle);
  return file && file->eof ? 1 : 0;
}

int64_t FileSize(int handle) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  OpenFile* file = Lookup(handle);
  return file ? int64_t(file->size) : -1;
}

bool FileReadAll(const char* path, std::vector<uint8_t>& out) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  int handle = FileOpen(path);
  if (handle < 0) return false;
  // The lock is recursive, so FileOpen, FileRead and FileClose take it again on this thread, and
  // no other thread can close this slot meanwhile.
  OpenFile& file = g_files.files[handle];
  bool ok = true;
  if (file.archive >= 0 && file.entry.IsCompressed()) {
    // The decompressed buffer already is the whole file, so it is moved out instead of read
    // through; FileClose then resets the emptied slot.
    out = std::move(file.contents);
  } else {
    out.resize(file.size);
    ok = FileRead(handle, out.data(), int64_t(out.size())) == int64_t(out.size());
  }
  FileClose(handle);
  return ok;
}

int FileFind(const char* pattern, FileFoundFn found, void* user) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  std::vector<std::string> parts;
  // parts.back() is the name pattern and the parts before it the folder; a pattern that resolves
  // to no parts lists nothing.
  if (!pattern || !found || !AbsoluteParts(pattern, parts) || parts.empty()) return 0;
  int count = 0;
  ArchiveMapping mapping;
  if (MapToArchive(parts, mapping))
    ListArchived(mapping, parts.back(), found, user, count);
  else
    ListLoose(HostPathOf(parts, parts.size() - 1), parts.back(), found, user, count);
  return count;
}

void FileLayerShutdown() {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // FileClose ignores unused slots, so every handle can be passed; files close first so their
  // archive references are released before the pool closes.
  for (int i = 0; i < kMaxOpenFiles; ++i) FileClose(i);
  ArchivePoolCloseAll();
  ArchiveMappingReset();
}

// Reading asset archives: the header and table block, path lookup, directory listing, and the
// contents of stored and compressed files. An archive is read from a file or from memory.
//
// Everything read from the archive is checked before use: a header or table block that does not
// fit the file makes the archive fail to open; an entry whose name, directory record or data does
// not fit is treated as missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/archive_format.h"
#include "data/archive_key.h"
#include "data/archive_names.h"

struct ArchiveHeader {
  uint16_t version = 0;
  uint32_t tableSize = 0;
  uint32_t dataStart = 0;
  uint32_t tableStart = 0;
  uint32_t fileTable = 0;  // within the table block
  uint32_t dirTable = 0;   // within the table block
  uint32_t codePage = 0;   // version 4 only
};

// One open archive. Moved, never copied: it owns its file descriptor.
struct Archive {
  int fd = -1;                      // file source, or -1
  const uint8_t* memory = nullptr;  // memory source (not owned), or null
  uint64_t sourceSize = 0;
  ArchiveKey key{};
  ArchiveHeader header;
  ArchiveLeadRule leadRule = ArchiveLeadRule::ShiftJis;
  uint32_t entryBytes = kArchiveEntryBytesV2;
  std::vector<uint8_t> table;  // the table block, unscrambled

  Archive() = default;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  Archive& operator=(Archive&& other) noexcept;
  ~Archive();
};

struct ArchiveEntry {
  uint32_t tableOffset = 0;  // offset of the entry in the file table
  uint32_t nameOffset = 0;   // offset of its name table entry
  uint32_t attributes = 0;
  uint32_t dataOffset = 0;   // file: from the data start; directory: its directory record
  uint32_t size = 0;
  uint32_t packedSize = kArchiveStored;  // always kArchiveStored before version 2

  bool IsDirectory() const { return (attributes & kArchiveAttrDirectory) != 0; }
  bool IsCompressed() const { return packedSize != kArchiveStored; }
};

struct ArchiveDirRecord {
  uint32_t ownEntry = 0;
  uint32_t parent = kArchiveNoParent;
  uint32_t entryCount = 0;
  uint32_t firstEntry = 0;
};

constexpr uint32_t kArchiveRootRecord = 0;

// Opens an archive (closing what `archive` held). False when the file cannot be read, its header
// opens with neither key, its version is above 4 or its table block does not fit.
bool ArchiveOpenFile(Archive& archive, const char* path);
bool ArchiveOpenMemory(Archive& archive, const uint8_t* data, size_t size);
void ArchiveClose(Archive& archive);
bool ArchiveIsOpen(const Archive& archive);

// Read one file table entry or directory record; false when it (or the entry's name) does not
// lie inside the table block.
bool ArchiveReadEntry(const Archive& archive, uint32_t tableOffset, ArchiveEntry& entry);
bool ArchiveReadDirRecord(const Archive& archive, uint32_t offset, ArchiveDirRecord& record);

// Looks up a file by its path inside the archive ("\" or "/" separators, any ASCII case).
bool ArchiveFindFile(const Archive& archive, std::string_view path, ArchiveEntry& entry);
// Finds the directory record of a folder path; "" is the root.
bool ArchiveFindDirectory(const Archive& archive, std::string_view path, uint32_t& record);
// Calls `visit` for each readable entry of a directory record, in file table order.
void ArchiveListDirectory(const Archive& archive, uint32_t record,
                          const std::function<void(const ArchiveEntry&)>& visit);
// Calls `visit` for every entry of the tree with its path ("/" between display names), each
// directory just before its contents (depth first, table order). A directory record reached
// twice is not entered again.
void ArchiveVisitTree(const Archive& archive,
                      const std::function<void(const std::string& path, const ArchiveEntry&)>& visit);
std::string ArchiveDisplayName(const Archive& archive, const ArchiveEntry& entry);

// True when a file entry's data lies inside the archive and its sizes are plausible.
bool ArchiveEntryReadable(const Archive& archive, const ArchiveEntry& entry);
// Reads `size` bytes of a stored file from `position` (position + size <= the entry's size).
bool ArchiveReadStored(const Archive& archive, const ArchiveEntry& entry, uint64_t position,
                       void* out, size_t size);
// Reads and decompresses a compressed file.
bool ArchiveLoadCompressed(const Archive& archive, const ArchiveEntry& entry,
                           std::vector<uint8_t>& out);
// The whole contents of a file, stored or compressed.
bool ArchiveReadFile(const Archive& archive, const ArchiveEntry& entry, std::vector<uint8_t>& out);

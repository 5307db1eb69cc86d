/*
 * Reads archives from a file descriptor or a memory buffer. Opening probes the header with the
 * game key and then the fallback key, checks the header offsets against the source size, and keeps
 * the whole unscrambled table block in memory; entry and record reads are then bounds-checked
 * against that block. File contents are not cached: ArchiveReadStored and ArchiveLoadCompressed
 * fetch them through ReadSource, which unscrambles by absolute offset. A closed or moved-from
 * Archive reports not open.
 */
#include "data/asset_archive.h"

#include <unistd.h>

#include <cstring>
#include <utility>

#include "data/archive_decompress.h"
#include "data/raw_file.h"

namespace {

// Reads and unscrambles `size` bytes at `offset` of the archive source.
bool ReadSource(const Archive& a, uint64_t offset, uint8_t* out, size_t size) {
  // Two comparisons keep offset + size from overflowing; a range that ends exactly at sourceSize
  // is allowed.
  if (offset > a.sourceSize || size > a.sourceSize - offset) return false;
  if (a.memory) {
    if (size) std::memcpy(out, a.memory + offset, size);
  } else if (!ReadFileAt(a.fd, offset, out, size)) {
    return false;
  }
  // Unscrambling uses the absolute offset, so the key phase is right for a read that starts
  // anywhere.
  ScrambleArchiveBytes(out, size, offset, a.key);
  return true;
}

// Tests a key on the first bytes of the header: the magic must match.
bool ProbeKey(Archive& a, const ArchiveKey& key, uint8_t* probe) {
  // The key stays set on the Archive, so after LoadTables it is the key whose probe matched, and
  // all later reads use it.
  a.key = key;
  return ReadSource(a, 0, probe, kArchiveProbeSize) && ReadLe16(probe) == kArchiveMagic;
}

// Reads the header and the table block once the source is set.
bool LoadTables(Archive& a) {
  uint8_t raw[kArchiveHeaderSizeV4];
  // If neither key yields the magic, opening fails.
  if (!ProbeKey(a, kArchiveGameKey, raw) && !ProbeKey(a, kArchiveFallbackKey, raw)) return false;
  ArchiveHeader& h = a.header;
  h.version = ReadLe16(raw + kArchiveHeaderVersion);
  if (h.version > kArchiveMaxVersion) return false;
  uint32_t headerSize =
      h.version >= kArchiveFirstCodePageVersion ? kArchiveHeaderSizeV4 : kArchiveHeaderSizeV0;
  // The probe read only 8 bytes, so the full header is read again now that its size is known from
  // the version.
  if (!ReadSource(a, 0, raw, headerSize)) return false;
  h.tableSize = ReadLe32(raw + kArchiveHeaderTableSize);
  h.dataStart = ReadLe32(raw + kArchiveHeaderDataStart);
  h.tableStart = ReadLe32(raw + kArchiveHeaderTableStart);
  h.fileTable = ReadLe32(raw + kArchiveHeaderFileTable);
  h.dirTable = ReadLe32(raw + kArchiveHeaderDirTable);
  // Before version 4 the code page is 0, and ArchiveLeadRuleFor ignores it for those versions.
  h.codePage = h.version >= kArchiveFirstCodePageVersion ? ReadLe32(raw + kArchiveHeaderCodePage) : 0;

  // The table block lies inside the file and holds both tables and at least the root record.
  if (uint64_t(h.tableStart) + h.tableSize > a.sourceSize) return false;
  // Keeping fileTable within tableSize means a table size minus fileTable cannot wrap; entry
  // counts are not checked here, so each entry read checks its own bounds.
  if (h.dataStart > a.sourceSize || h.fileTable > h.tableSize) return false;
  // This makes the root record at directory-table offset 0 always readable.
  if (uint64_t(h.dirTable) + kArchiveDirRecordBytes > h.tableSize) return false;
  a.leadRule = ArchiveLeadRuleFor(h.version, h.codePage);
  a.entryBytes = h.version >= kArchiveFirstPackedVersion ? kArchiveEntryBytesV2 : kArchiveEntryBytesV0;
  a.table.resize(h.tableSize);
  return ReadSource(a, h.tableStart, a.table.data(), a.table.size());
}

bool FitsTable(const Archive& a, uint64_t offset, uint64_t size) {
  return offset <= a.table.size() && size <= a.table.size() - offset;
}

}  // namespace

Archive::~Archive() { ArchiveClose(*this); }

// Leaves other with fd -1, no memory and an empty table, so its destructor closes nothing. Key,
// lead rule and entry size are copied because ArchiveClose does not reset them.
Archive& Archive::operator=(Archive&& other) noexcept {
  if (this == &other) return *this;
  ArchiveClose(*this);
  fd = std::exchange(other.fd, -1);
  memory = std::exchange(other.memory, nullptr);
  sourceSize = std::exchange(other.sourceSize, 0);
  key = other.key;
  header = std::exchange(other.header, ArchiveHeader{});
  leadRule = other.leadRule;
  entryBytes = other.entryBytes;
  table = std::move(other.table);
  // A moved-from vector is only guaranteed to be valid, so it is cleared explicitly.
  other.table.clear();
  return *this;
}

bool ArchiveOpenFile(Archive& archive, const char* path) {
  ArchiveClose(archive);
  // OpenRegularFile also fills sourceSize.
  int fd = OpenRegularFile(path, archive.sourceSize);
  if (fd < 0) return false;
  archive.fd = fd;
  if (LoadTables(archive)) return true;
  // Closing here releases the descriptor when the tables fail to load.
  ArchiveClose(archive);
  return false;
}

bool ArchiveOpenMemory(Archive& archive, const uint8_t* data, size_t size) {
  ArchiveClose(archive);
  // The buffer is referenced, not copied, so it must outlive the Archive. A null pointer gets size
  // 0, which makes the header probe fail.
  archive.memory = data;
  archive.sourceSize = data ? size : 0;
  if (LoadTables(archive)) return true;
  ArchiveClose(archive);
  return false;
}

void ArchiveClose(Archive& archive) {
  if (archive.fd >= 0) close(archive.fd);
  archive.fd = -1;
  archive.memory = nullptr;
  archive.sourceSize = 0;
  archive.header = ArchiveHeader{};
  archive.table.clear();
  // shrink_to_fit frees the table memory even while the Archive object itself lives on, as pool
  // slots do.
  archive.table.shrink_to_fit();
}

bool ArchiveIsOpen(const Archive& archive) {
  return archive.fd >= 0 || archive.memory != nullptr;
}

// tableOffset is relative to the file table. Both name blocks (8 L bytes after the 4-byte name
// header) must also lie in the table; for example L = 3 needs 28 bytes from nameOffset. On false,
// entry may be partly filled.
bool ArchiveReadEntry(const Archive& a, uint32_t tableOffset, ArchiveEntry& entry) {
  uint64_t at = uint64_t(a.header.fileTable) + tableOffset;
  if (!FitsTable(a, at, a.entryBytes)) return false;
  const uint8_t* p = a.table.data() + at;
  entry.tableOffset = tableOffset;
  entry.nameOffset = ReadLe32(p + kArchiveEntryNameOffset);
  entry.attributes = ReadLe32(p + kArchiveEntryAttributes);
  entry.dataOffset = ReadLe32(p + kArchiveEntryDataOffset);
  entry.size = ReadLe32(p + kArchiveEntrySize);
  entry.packedSize = a.entryBytes == kArchiveEntryBytesV2 ? ReadLe32(p + kArchiveEntryPackedSize)
                                                          : kArchiveStored;
  if (!FitsTable(a, entry.nameOffset, kArchiveNameHeaderBytes)) return false;
  uint32_t units = ReadLe16(a.table.data() + entry.nameOffset);
  return FitsTable(a, uint64_t(entry.nameOffset) + kArchiveNameHeaderBytes, uint64_t(units) * 8);
}

bool ArchiveReadDirRecord(const Archive& a, uint32_t offset, ArchiveDirRecord& record) {
  uint64_t at = uint64_t(a.header.dirTable) + offset;
  if (!FitsTable(a, at, kArchiveDirRecordBytes)) return false;
  const uint8_t* p = a.table.data() + at;
  record.ownEntry = ReadLe32(p + kArchiveDirOwnEntry);
  record.parent = ReadLe32(p + kArchiveDirParent);
  record.entryCount = ReadLe32(p + kArchiveDirEntryCount);
  record.firstEntry = ReadLe32(p + kArchiveDirFirstEntry);
  return true;
}

std::string ArchiveDisplayName(const Archive& a, const ArchiveEntry& entry) {
  // ArchiveReadEntry has checked that both name blocks lie inside the table.
  const uint8_t* name = a.table.data() + entry.nameOffset;
  // The display name starts after the 4 L-byte search block; strnlen stops at the block's end if
  // it holds no zero byte.
  size_t blockBytes = size_t(ReadLe16(name)) * 4;
  const char* display = reinterpret_cast<const char*>(name + kArchiveNameHeaderBytes + blockBytes);
  return std::string(display, strnlen(display, blockBytes));
}

bool ArchiveEntryReadable(const Archive& a, const ArchiveEntry& entry) {
  if (entry.IsDirectory() || entry.size > kArchiveMaxEntrySize) return false;
  uint64_t start = uint64_t(a.header.dataStart) + entry.dataOffset;
  if (!entry.IsCompressed()) return start <= a.sourceSize && entry.size <= a.sourceSize - start;
  // A compressed entry needs its 9-byte header and can expand at most kArchiveMaxExpansion (2049)
  // times its token bytes. For example, a packedSize of 109 allows at most 100 × 2049 = 204900
  // bytes. Sizes that could not be produced are rejected before any allocation.
  uint64_t packed = entry.packedSize;
  return packed >= kArchivePackedHeaderBytes && start <= a.sourceSize &&
         packed <= a.sourceSize - start &&
         entry.size <= (packed - kArchivePackedHeaderBytes) * kArchiveMaxExpansion;
}

bool ArchiveReadStored(const Archive& a, const ArchiveEntry& entry, uint64_t position, void* out,
                       size_t size) {
  // Any in-range slice of a stored file can be read; ReadSource then also checks the range against
  // the source.
  if (entry.IsCompressed() || position > entry.size || size > entry.size - position) return false;
  uint64_t at = uint64_t(a.header.dataStart) + entry.dataOffset + position;
  return ReadSource(a, at, static_cast<uint8_t*>(out), size);
}

bool ArchiveLoadCompressed(const Archive& a, const ArchiveEntry& entry, std::vector<uint8_t>& out) {
  // The readability check bounds packedSize by the source size before the buffer is allocated.
  if (!entry.IsCompressed() || !ArchiveEntryReadable(a, entry)) return false;
  std::vector<uint8_t> packed(entry.packedSize);
  uint64_t at = uint64_t(a.header.dataStart) + entry.dataOffset;
  return ReadSource(a, at, packed.data(), packed.size()) &&
         ArchiveDecompress(packed.data(), packed.size(), entry.size, out);
}

bool ArchiveReadFile(const Archive& a, const ArchiveEntry& entry, std::vector<uint8_t>& out) {
  if (!ArchiveEntryReadable(a, entry)) return false;
  // A compressed file is decompressed whole; a stored file is read in one call after sizing out.
  if (entry.IsCompressed()) return ArchiveLoadCompressed(a, entry, out);
  out.resize(entry.size);
  return ArchiveReadStored(a, entry, 0, out.data(), out.size());
}

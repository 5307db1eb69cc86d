// Layout of the asset archive, shared by the reader and the pack tool. Every integer is
// little-endian; offsets count from the first byte of the archive file unless noted.
//
//   header        magic, version, table block size, data start, table block start,
//                 file table start and directory table start (both within the table block),
//                 and from version 4 the code page of the names
//   data region   each file's bytes, stored or compressed, at data start + its data offset
//   table block   name table (at the block's start), file table, directory table
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint16_t kArchiveMagic = 0x5844;
constexpr uint16_t kArchiveMaxVersion = 4;

// Header fields and sizes.
constexpr uint32_t kArchiveHeaderMagic = 0;
constexpr uint32_t kArchiveHeaderVersion = 2;
constexpr uint32_t kArchiveHeaderTableSize = 4;
constexpr uint32_t kArchiveHeaderDataStart = 8;
constexpr uint32_t kArchiveHeaderTableStart = 12;
constexpr uint32_t kArchiveHeaderFileTable = 16;
constexpr uint32_t kArchiveHeaderDirTable = 20;
constexpr uint32_t kArchiveHeaderCodePage = 24;
constexpr uint32_t kArchiveProbeSize = 8;  // magic, version, table size: enough to test a key
constexpr uint32_t kArchiveHeaderSizeV0 = 24;
constexpr uint32_t kArchiveHeaderSizeV4 = 28;
constexpr uint32_t kArchiveFirstCodePageVersion = 4;

// File table entry fields; 40 bytes up to version 1, 44 from version 2 (the packed size added).
constexpr uint32_t kArchiveEntryNameOffset = 0;
constexpr uint32_t kArchiveEntryAttributes = 4;
constexpr uint32_t kArchiveEntryCreationTime = 8;
constexpr uint32_t kArchiveEntryAccessTime = 16;
constexpr uint32_t kArchiveEntryWriteTime = 24;
constexpr uint32_t kArchiveEntryDataOffset = 32;
constexpr uint32_t kArchiveEntrySize = 36;
constexpr uint32_t kArchiveEntryPackedSize = 40;
constexpr uint32_t kArchiveEntryBytesV0 = 40;
constexpr uint32_t kArchiveEntryBytesV2 = 44;
constexpr uint32_t kArchiveFirstPackedVersion = 2;
constexpr uint32_t kArchiveStored = 0xFFFFFFFFu;  // packed size of an uncompressed file
constexpr uint32_t kArchiveAttrDirectory = 0x10;
constexpr uint32_t kArchiveAttrFile = 0x20;

// Directory record fields (16 bytes; the root is the record at offset 0 of the directory table).
constexpr uint32_t kArchiveDirOwnEntry = 0;
constexpr uint32_t kArchiveDirParent = 4;
constexpr uint32_t kArchiveDirEntryCount = 8;
constexpr uint32_t kArchiveDirFirstEntry = 12;
constexpr uint32_t kArchiveDirRecordBytes = 16;
constexpr uint32_t kArchiveNoParent = 0xFFFFFFFFu;

// Name table entry: L (units of 4 bytes), name sum, search name (4 L bytes), display name (4 L).
constexpr uint32_t kArchiveNameHeaderBytes = 4;

// Compressed data: uncompressed size, compressed size (header included), marker byte, tokens.
constexpr uint32_t kArchivePackedUnpackedSize = 0;
constexpr uint32_t kArchivePackedPackedSize = 4;
constexpr uint32_t kArchivePackedMarker = 8;
constexpr uint32_t kArchivePackedHeaderBytes = 9;

// Token stream. After the marker, code c' (c less one when c is above the marker) holds the
// length less 4 in bits 3..7, the long-length flag in bit 2 (one more byte gives length bits
// 5..12) and the size of the back-distance field less one in bits 0..1.
constexpr uint32_t kTokenMinLength = 4;
constexpr uint32_t kTokenShortLengths = 32;  // lengths 4..35 fit without the extra byte
constexpr uint32_t kTokenLongFlag = 4;
constexpr uint32_t kTokenMaxLength = (31u | (255u << 5)) + kTokenMinLength;
constexpr uint32_t kTokenMaxDistance = 1u << 24;

// Limits of the reader.
constexpr uint32_t kArchiveMaxEntrySize = 1u << 30;  // larger entries are treated as damaged
// A token of at most 4 bytes writes at most kTokenMaxLength bytes.
constexpr uint64_t kArchiveMaxExpansion = (kTokenMaxLength + 3) / 4;
constexpr int kMaxOpenArchives = 512;
constexpr size_t kArchiveExtensionMax = 63;

inline uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void WriteLe16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void WriteLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void WriteLe64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}

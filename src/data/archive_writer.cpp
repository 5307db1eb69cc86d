/*
 * Turns an in-memory folder tree into the bytes of an archive file. ArchiveTreeAddFile builds the
 * tree. ArchiveWrite then runs Flatten, which checks names and assigns entries, directory records
 * and name offsets breadth-first, and PackData, which appends each file's stored or compressed
 * bytes to the data region. Layout is the state these steps share. ArchiveWrite finally computes
 * the table block offsets, writes the header, data, names, file table and directory table into one
 * buffer, and scrambles all of it with the chosen key.
 */
#include "data/archive_writer.h"

#include <algorithm>
#include <set>

#include "data/archive_compress.h"
#include "data/archive_format.h"
#include "data/archive_names.h"

namespace {

constexpr uint64_t kMaxArchiveOffset = 0xFFFFFFFEull;  // 0xFFFFFFFF marks stored files

// One file table entry, in the order it will be written; node points into the caller's tree, which
// must outlive the Layout.
struct FlatEntry {
  const ArchiveNode* node;
  uint32_t nameOffset = 0;
  uint32_t dataOffset = 0;  // file: in the data region; folder: its directory record
  uint32_t packedSize = kArchiveStored;
};

// One 16-byte directory record: ownEntry and firstEntry are byte offsets into the file table, and
// parent is a byte offset into the directory table (kArchiveNoParent for the root).
struct FlatRecord {
  const ArchiveNode* node;
  uint32_t ownEntry, parent, entryCount = 0, firstEntry = 0;
};

// The names vector becomes the start of the table block, so name offsets are also table-block
// offsets, as the reader uses them.
struct Layout {
  std::vector<FlatEntry> entries;  // entry 0 names the root
  std::vector<FlatRecord> records;
  std::vector<uint8_t> names, data;
};

// A separator outside double-byte characters (whose trail byte may be a backslash).
bool HoldsSeparator(const std::string& name, ArchiveLeadRule rule) {
  // A lead byte skips its trail byte, so a Shift-JIS character whose second byte equals a
  // backslash is not taken for a separator.
  for (size_t i = 0; i < name.size(); ++i) {
    uint8_t b = uint8_t(name[i]);
    if (IsArchiveLeadByte(b, rule))
      ++i;
    else if (b == '/' || b == '\\')
      return true;
  }
  return false;
}

bool CheckName(const std::string& name, ArchiveLeadRule rule, std::string& error) {
  // Lookup walks "." and "..", splits at separators, and reads display names only up to the first
  // zero byte, so such names could not be found again; longer names would not fit a 16-bit L.
  bool bad = name.empty() || name == "." || name == ".." || name.size() > kArchiveMaxNameBytes ||
             name.find('\0') != std::string::npos || HoldsSeparator(name, rule);
  if (bad) error = "cannot store the name \"" + name + "\"";
  return !bad;
}

// Appends a name entry holding L, the sum of the search form, the search form in the first block
// of 4 L bytes, and the original name in the second block, both zero-padded. Example: "ab" gives L
// = 1, sum 0x41 + 0x42 = 131, and 4 + 8 = 12 bytes. Returns the entry's offset.
uint32_t AppendName(std::vector<uint8_t>& names, const std::string& name, ArchiveLeadRule rule) {
  std::string search = ArchiveSearchForm(name, rule);
  // The search form has the same byte count as the name, so one L covers both blocks.
  uint32_t units = ArchiveNameUnits(name.size());
  uint32_t offset = uint32_t(names.size());
  names.resize(names.size() + kArchiveNameHeaderBytes + size_t(units) * 8, 0);
  uint8_t* p = names.data() + offset;
  WriteLe16(p, uint16_t(units));
  WriteLe16(p + 2, ArchiveNameSum(search));
  std::copy(search.begin(), search.end(), p + kArchiveNameHeaderBytes);
  std::copy(name.begin(), name.end(), p + kArchiveNameHeaderBytes + units * 4);
  return offset;
}

// Entries of each folder in a contiguous, sorted run; folders in breadth-first order.
bool Flatten(const ArchiveNode& root, const ArchiveWriteOptions& options, uint32_t entryBytes,
             Layout& layout, std::string& error) {
  ArchiveLeadRule rule = ArchiveLeadRuleFor(options.version, options.codePage);
  // Entry 0 names the root with an empty name; record 0 sits at directory-table offset 0, where
  // the reader looks for the root.
  layout.entries.push_back({&root, AppendName(layout.names, "", rule)});
  layout.records.push_back({&root, 0, kArchiveNoParent});
  // Each folder child appends its own record, which a later pass of this loop fills in, so the
  // order is breadth-first. The loop uses an index because push_back may reallocate the vector.
  for (size_t r = 0; r < layout.records.size(); ++r) {
    std::vector<const ArchiveNode*> children;
    for (const ArchiveNode& child : layout.records[r].node->children) children.push_back(&child);
    // The sort compares the raw bytes of the original names, not their search forms.
    std::sort(children.begin(), children.end(),
              [](const ArchiveNode* a, const ArchiveNode* b) { return a->name < b->name; });
    std::set<std::string> seen;
    // This folder's children are appended next and consecutively, so its run starts at the current
    // end of the file table.
    layout.records[r].firstEntry = uint32_t(layout.entries.size() * entryBytes);
    layout.records[r].entryCount = uint32_t(children.size());
    for (const ArchiveNode* child : children) {
      if (!CheckName(child->name, rule, error)) return false;
      // Comparing search forms rejects both exact duplicates and names that become equal once
      // ASCII letters are upper-cased, since lookup could not tell them apart.
      if (!seen.insert(ArchiveSearchForm(child->name, rule)).second) {
        error = "names differ only in case: \"" + child->name + "\"";
        return false;
      }
      FlatEntry entry{child, AppendName(layout.names, child->name, rule)};
      if (child->isDirectory) {
        // The new record takes the next index. Its own entry is at entries.size() because that
        // entry is pushed just below, and its parent is record r.
        entry.dataOffset = uint32_t(layout.records.size() * kArchiveDirRecordBytes);
        layout.records.push_back({child, uint32_t(layout.entries.size() * entryBytes),
                                  uint32_t(r * kArchiveDirRecordBytes)});
      }
      layout.entries.push_back(entry);
    }
  }
  return true;
}

bool PackData(const ArchiveWriteOptions& options, Layout& layout, std::string& error) {
  // Versions 0 and 1 have no packed-size field, so their files are always stored.
  bool compress = options.compress && options.version >= kArchiveFirstPackedVersion;
  std::vector<uint8_t> packed;
  for (FlatEntry& entry : layout.entries) {
    const ArchiveNode& node = *entry.node;
    if (node.isDirectory) continue;
    // The reader's ArchiveEntryReadable rejects sizes above this limit as damaged.
    if (node.data.size() > kArchiveMaxEntrySize) {
      error = "file too large: \"" + node.name + "\"";
      return false;
    }
    // Data offsets are relative to the data region; the reader adds dataStart to them.
    entry.dataOffset = uint32_t(layout.data.size());
    const std::vector<uint8_t>* bytes = &node.data;
    // When ArchiveCompress returns false, the file is stored and packedSize keeps kArchiveStored.
    if (compress && ArchiveCompress(node.data.data(), node.data.size(), packed)) {
      entry.packedSize = uint32_t(packed.size());
      bytes = &packed;
    }
    layout.data.insert(layout.data.end(), bytes->begin(), bytes->end());
    // Checking after each file keeps every data offset, cast to uint32_t before the append, within
    // range.
    if (layout.data.size() > kMaxArchiveOffset) {
      error = "the archive would pass 4 GiB";
      return false;
    }
  }
  return true;
}

}  // namespace

// Each path segment before the last reuses a folder of that name or appends a new one. Example:
// "a/b/c.txt" finds or adds folder a, then b, then appends c.txt. Duplicate files and empty
// segments are not checked here; ArchiveWrite rejects them later.
void ArchiveTreeAddFile(ArchiveNode& root, std::string_view path, std::vector<uint8_t> data) {
  ArchiveNode* folder = &root;
  folder->isDirectory = true;
  size_t cut;
  while ((cut = path.find('/')) != std::string_view::npos) {
    std::string name(path.substr(0, cut));
    path.remove_prefix(cut + 1);
    auto it = std::find_if(folder->children.begin(), folder->children.end(),
                           [&](const ArchiveNode& n) { return n.isDirectory && n.name == name; });
    if (it == folder->children.end()) {
      folder->children.push_back({name, true, {}, {}});
      it = folder->children.end() - 1;
    }
    // Later iterations append only to the children of this folder, not to its parent's children,
    // so the pointer stays valid for the rest of this call.
    folder = &*it;
  }
  folder->children.push_back({std::string(path), false, std::move(data), {}});
}

bool ArchiveWrite(const ArchiveNode& root, const ArchiveWriteOptions& options,
                  std::vector<uint8_t>& out, std::string& error) {
  if (options.version > kArchiveMaxVersion) {
    error = "versions 0 to 4 can be written";
    return false;
  }
  uint32_t entryBytes =
      options.version >= kArchiveFirstPackedVersion ? kArchiveEntryBytesV2 : kArchiveEntryBytesV0;
  uint32_t headerBytes =
      options.version >= kArchiveFirstCodePageVersion ? kArchiveHeaderSizeV4 : kArchiveHeaderSizeV0;
  Layout layout;
  if (!Flatten(root, options, entryBytes, layout, error) || !PackData(options, layout, error))
    return false;

  // Offsets within the table block. Example: 24 name bytes, 3 entries of 44 bytes and 2 records
  // give fileTable 24, dirTable 156 and tableSize 188.
  uint64_t fileTable = layout.names.size();
  uint64_t dirTable = fileTable + uint64_t(layout.entries.size()) * entryBytes;
  uint64_t tableSize = dirTable + uint64_t(layout.records.size()) * kArchiveDirRecordBytes;
  // The table block follows the header and the data; with a 28-byte header and 100 data bytes it
  // starts at 128.
  uint64_t tableStart = headerBytes + uint64_t(layout.data.size());
  if (tableStart + tableSize > kMaxArchiveOffset) {
    error = "the archive would pass 4 GiB";
    return false;
  }
  out.assign(size_t(tableStart + tableSize), 0);
  uint8_t* h = out.data();
  WriteLe16(h + kArchiveHeaderMagic, kArchiveMagic);
  WriteLe16(h + kArchiveHeaderVersion, options.version);
  WriteLe32(h + kArchiveHeaderTableSize, uint32_t(tableSize));
  WriteLe32(h + kArchiveHeaderDataStart, headerBytes);
  WriteLe32(h + kArchiveHeaderTableStart, uint32_t(tableStart));
  WriteLe32(h + kArchiveHeaderFileTable, uint32_t(fileTable));
  WriteLe32(h + kArchiveHeaderDirTable, uint32_t(dirTable));
  // Earlier versions have a 24-byte header with no code page. The reader then uses the Shift-JIS
  // rule, which is the rule Flatten chose for them.
  if (options.version >= kArchiveFirstCodePageVersion)
    WriteLe32(h + kArchiveHeaderCodePage, options.codePage);
  std::copy(layout.data.begin(), layout.data.end(), out.begin() + headerBytes);

  uint8_t* table = out.data() + tableStart;
  std::copy(layout.names.begin(), layout.names.end(), table);
  for (size_t i = 0; i < layout.entries.size(); ++i) {
    const FlatEntry& entry = layout.entries[i];
    const ArchiveNode& node = *entry.node;
    uint8_t* p = table + fileTable + i * entryBytes;
    WriteLe32(p + kArchiveEntryNameOffset, entry.nameOffset);
    WriteLe32(p + kArchiveEntryAttributes, node.isDirectory ? kArchiveAttrDirectory : kArchiveAttrFile);
    WriteLe64(p + kArchiveEntryCreationTime, kArchiveFixedFileTime);
    WriteLe64(p + kArchiveEntryAccessTime, kArchiveFixedFileTime);
    WriteLe64(p + kArchiveEntryWriteTime, kArchiveFixedFileTime);
    WriteLe32(p + kArchiveEntryDataOffset, entry.dataOffset);
    WriteLe32(p + kArchiveEntrySize, node.isDirectory ? 0 : uint32_t(node.data.size()));
    if (entryBytes == kArchiveEntryBytesV2) WriteLe32(p + kArchiveEntryPackedSize, entry.packedSize);
  }
  for (size_t i = 0; i < layout.records.size(); ++i) {
    const FlatRecord& record = layout.records[i];
    uint8_t* p = table + dirTable + i * kArchiveDirRecordBytes;
    WriteLe32(p + kArchiveDirOwnEntry, record.ownEntry);
    WriteLe32(p + kArchiveDirParent, record.parent);
    WriteLe32(p + kArchiveDirEntryCount, record.entryCount);
    WriteLe32(p + kArchiveDirFirstEntry, record.firstEntry);
  }
  // Scrambling runs last over the whole buffer from offset 0, header included, so each byte gets
  // key byte (offset mod 12), matching the reader.
  ScrambleArchiveBytes(out.data(), out.size(), 0, options.key);
  return true;
}

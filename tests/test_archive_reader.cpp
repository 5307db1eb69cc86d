// Reading archives from memory: versions, keys, lookup, code pages, and damaged archives.
#include <gtest/gtest.h>

#include <functional>

#include "archive_test_support.h"
#include "data/asset_archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the string's bytes with no terminator.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The contents of the file at `path`, or nothing when it is missing or unreadable.
std::optional<Bytes> ReadPath(const Archive& archive, const std::string& path) {
  ArchiveEntry entry;
  Bytes out;
  // Missing and unreadable both yield an empty optional, so tests can compare the result directly
  // against expected bytes.
  if (!ArchiveFindFile(archive, path, entry) || !ArchiveReadFile(archive, entry, out)) return {};
  return out;
}

size_t CountTree(const Archive& archive) {
  size_t n = 0;
  // Counts every entry the visitor reports, folders included.
  ArchiveVisitTree(archive, [&](const std::string&, const ArchiveEntry&) { ++n; });
  return n;
}

}  // namespace

TEST(ArchiveReader, ReadsEveryVersion) {
  ArchiveNode root;
  Bytes text = TextLikeBytes(3000, 1), random = RandomBytes(2000, 2), more = TextLikeBytes(9000, 3);
  ArchiveTreeAddFile(root, "a.txt", text);
  ArchiveTreeAddFile(root, "empty", {});
  ArchiveTreeAddFile(root, "sub/b.bin", random);
  ArchiveTreeAddFile(root, "sub/c.txt", more);
  // Each version from 0 to 4 is built from the same tree and must read back byte for byte.
  for (uint16_t version = 0; version <= 4; ++version) {
    SCOPED_TRACE(version);
    ArchiveWriteOptions options;
    options.version = version;
    Bytes bytes = BuildArchive(root, options);
    Archive archive;
    ASSERT_TRUE(ArchiveOpenMemory(archive, bytes.data(), bytes.size()));
    EXPECT_EQ(archive.header.version, version);
    EXPECT_EQ(ReadPath(archive, "a.txt"), text);
    EXPECT_EQ(ReadPath(archive, "empty"), Bytes());
    EXPECT_EQ(ReadPath(archive, "sub/b.bin"), random);
    // A backslash separates path parts as well as a forward slash does.
    EXPECT_EQ(ReadPath(archive, "sub\\c.txt"), more);
    // The four files and the "sub" folder make five.
    EXPECT_EQ(CountTree(archive), 5u);
    ArchiveEntry entry;
    ASSERT_TRUE(ArchiveFindFile(archive, "a.txt", entry));
    // Only version 2 and later compress entries.
    EXPECT_EQ(entry.IsCompressed(), version >= 2);
    if (version < 2) {
      // Where a later version keeps the packed size, these entries hold the next entry's name
      // offset: it must not be taken for a packed size.
      Bytes plain = Rescramble(bytes);
      // Rescramble yields the plain bytes, and an entry's record sits at the table start plus the
      // file table offset plus the entry's own offset.
      size_t at = archive.header.tableStart + archive.header.fileTable + entry.tableOffset;
      EXPECT_NE(ReadLe32(plain.data() + at + kArchiveEntryPackedSize), kArchiveStored);
    }
  }
}

TEST(ArchiveReader, OpensWithTheDerivedOrTheFallbackKeyOnly) {
  ArchiveNode root;
  ArchiveTreeAddFile(root, "x.txt", Text("contents"));
  struct Case {
    ArchiveKey key;
    bool opens;
  } cases[] = {{kArchiveGameKey, true}, {kArchiveFallbackKey, true}, {DeriveArchiveKey("other"), false}};
  for (const Case& c : cases) {
    ArchiveWriteOptions options;
    options.key = c.key;
    Bytes bytes = BuildArchive(root, options);
    Archive archive;
    ASSERT_EQ(ArchiveOpenMemory(archive, bytes.data(), bytes.size()), c.opens);
    if (c.opens) {
      // Looking the file up in upper case also shows that lookup is case-insensitive after opening
      // with either key.
      EXPECT_EQ(ReadPath(archive, "X.TXT"), Text("contents"));
    }
  }
}

TEST(ArchiveReader, LooksPathsUpWithoutRegardToCase) {
  ArchiveNode root;
  ArchiveTreeAddFile(root, "Menu/Logo01.png", Text("logo"));
  ArchiveTreeAddFile(root, "Menu/Gone", Text("gone"));
  ArchiveTreeAddFile(root, "Top.txt", Text("top"));
  Bytes bytes = BuildArchive(root);
  Archive archive;
  ASSERT_TRUE(ArchiveOpenMemory(archive, bytes.data(), bytes.size()));
  struct Case {
    const char* path;
    const char* contents;  // null: not found
  } cases[] = {
      {"Menu\\Logo01.png", "logo"},
      {"MENU/LOGO01.PNG", "logo"},
      {"menu\\logo01.PNG", "logo"},
      {".\\menu\\..\\menu\\.\\logo01.png", "logo"},
      {"\\menu\\logo01.png", "logo"},        // a leading separator starts at the root
      {"menu\\\\top.txt", "top"},            // so does an empty part in the middle
      {"top.txt", "top"},
      {"menu\\logo01", nullptr},
      {"menu", nullptr},                     // a folder is not a file
      {"menu\\", nullptr},
      {"..\\top.txt", nullptr},              // no parent above the root
      // A part that is not a folder ends the walk: its name is looked for as a file.
      {"menu\\gone\\logo01.png", "gone"},
      {"menu\\logo01.png\\x", "logo"},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<Bytes> got = ReadPath(archive, c.path);
    if (c.contents)
      EXPECT_EQ(got, Text(c.contents)) << c.path;
    else
      EXPECT_FALSE(got) << c.path;
  }
  uint32_t record;
  // Directory lookup finds folders regardless of case and refuses a name that is a file.
  EXPECT_TRUE(ArchiveFindDirectory(archive, "MENU", record));
  EXPECT_FALSE(ArchiveFindDirectory(archive, "top.txt", record));
}

TEST(ArchiveReader, CodePageDecidesWhichBytesFollowALeadByte) {
  ArchiveNode root;
  ArchiveTreeAddFile(root, "\x80" "a.bin", Text("80"));
  ArchiveTreeAddFile(root, "\x81" "a.bin", Text("81"));
  // The folder name's second byte is 0x5C, the backslash value. Because 0x95 leads under both code
  // pages, that byte must be read as a trail byte and not as a separator.
  ArchiveTreeAddFile(root, "\x95\x5C/x.bin", Text("in a folder whose name ends in 0x5C"));
  for (uint32_t codePage : {932u, 936u}) {
    SCOPED_TRACE(codePage);
    ArchiveWriteOptions options;
    options.codePage = codePage;
    Bytes bytes = BuildArchive(root, options);
    Archive archive;
    ASSERT_TRUE(ArchiveOpenMemory(archive, bytes.data(), bytes.size()));
    EXPECT_TRUE(ReadPath(archive, "\x80" "a.BIN"));
    // Under 932, 0x80 is a single byte and the 'a' after it folds; under 936 it leads.
    EXPECT_EQ(bool(ReadPath(archive, "\x80" "A.BIN")), codePage == 932);
    EXPECT_TRUE(ReadPath(archive, "\x81" "a.bin"));
    // 0x81 leads under both code pages, so the 'a' after it is not folded and an upper-case 'A'
    // finds nothing.
    EXPECT_FALSE(ReadPath(archive, "\x81" "A.bin"));
    EXPECT_TRUE(ReadPath(archive, "\x95\x5C\\X.BIN"));
  }
}

// Damage done to the unscrambled bytes of an intact archive, and what must follow from it.
class ArchiveDamage : public ::testing::Test {
 protected:
  // Builds one stored entry (random bytes) and one packed entry (text) in "dir", plus a file at
  // the root. The asserts make sure both storage forms exist before any damage is applied.
  void SetUp() override {
    ArchiveTreeAddFile(root_, "dir/stored.bin", RandomBytes(3000, 5));
    ArchiveTreeAddFile(root_, "dir/packed.txt", TextLikeBytes(5000, 6));
    ArchiveTreeAddFile(root_, "top.txt", TextLikeBytes(4000, 7));
    Bytes bytes = BuildArchive(root_);
    Archive archive;
    ASSERT_TRUE(ArchiveOpenMemory(archive, bytes.data(), bytes.size()));
    header_ = archive.header;
    ASSERT_TRUE(ArchiveFindFile(archive, "dir/stored.bin", stored_));
    ASSERT_TRUE(ArchiveFindFile(archive, "dir/packed.txt", packed_));
    ASSERT_FALSE(stored_.IsCompressed());
    ASSERT_TRUE(packed_.IsCompressed());
    ASSERT_TRUE(ArchiveFindDirectory(archive, "dir", folderRecord_));
    // Damage is written into these unscrambled bytes, and each case rescrambles its own copy
    // before opening it.
    plain_ = Rescramble(bytes);
  }

  // The offsets match the reader's layout: the file table and directory table are relative to the
  // table block, and data offsets are relative to the data start.
  size_t EntryAt(const ArchiveEntry& e) const {
    return header_.tableStart + header_.fileTable + e.tableOffset;
  }
  size_t DataAt(const ArchiveEntry& e) const { return header_.dataStart + e.dataOffset; }
  size_t RecordAt(uint32_t record) const { return header_.tableStart + header_.dirTable + record; }
  void Put32(Bytes& b, size_t at, uint32_t v) const { WriteLe32(b.data() + at, v); }

  ArchiveNode root_;
  ArchiveHeader header_;
  ArchiveEntry stored_, packed_;
  uint32_t folderRecord_ = 0;
  Bytes plain_;
};

// Each case damages a fresh copy of the plain bytes. The archive must open or fail as the case
// says. When it opens, the listed paths must fail to read, every other file must still read, and
// the tree must not report more than the four intact entries.
TEST_F(ArchiveDamage, DamagedHeadersAndTablesFailSafely) {
  const size_t size = plain_.size();
  const uint32_t tableSize = header_.tableSize;
  using Damage = std::function<void(Bytes&)>;
  struct Case {
    const char* what;
    Damage damage;
    bool opens;
    std::vector<std::string> missing;  // paths that must be missing; the others still read
  };
  const std::vector<std::string> inDir = {"dir/stored.bin", "dir/packed.txt"};
  Case cases[] = {
      {"magic", [&](Bytes& b) { WriteLe16(b.data(), 0x1234); }, false, {}},
      {"version 5", [&](Bytes& b) { WriteLe16(b.data() + 2, 5); }, false, {}},
      {"shorter than the header", [&](Bytes& b) { b.resize(20); }, false, {}},
      {"table block past the end", [&](Bytes& b) { Put32(b, 12, uint32_t(size - 10)); }, false, {}},
      {"table block size past the end", [&](Bytes& b) { Put32(b, 4, 0xFFFFFFF0u); }, false, {}},
      {"data start past the end", [&](Bytes& b) { Put32(b, 8, uint32_t(size + 1)); }, false, {}},
      {"file table past the block", [&](Bytes& b) { Put32(b, 16, tableSize + 1); }, false, {}},
      {"no room for the root record", [&](Bytes& b) { Put32(b, 20, tableSize - 8); }, false, {}},
      {"name offset past the table",
       [&](Bytes& b) { Put32(b, EntryAt(packed_) + kArchiveEntryNameOffset, 0xFFFFFFF0u); }, true,
       {"dir/packed.txt"}},
      {"name length past the table",
       [&](Bytes& b) { WriteLe16(b.data() + header_.tableStart + packed_.nameOffset, 0xFFFF); }, true,
       {"dir/packed.txt"}},
      {"folder record past the table",
       [&](Bytes& b) {
         ArchiveEntry folder;
         // The folder's own entry is found through its directory record, and the data offset of
         // that entry is the field this case pushes past the table.
         folder.tableOffset = ReadLe32(b.data() + RecordAt(folderRecord_) + kArchiveDirOwnEntry);
         Put32(b, EntryAt(folder) + kArchiveEntryDataOffset, 0x7FFFFFF0u);
       },
       true, inDir},
      {"folder lists itself",
       [&](Bytes& b) {
         // The folder's first entry is pointed at the folder itself with a count of one. Lookup
         // through this loop must fail at any depth instead of recursing.
         uint32_t own = ReadLe32(b.data() + RecordAt(folderRecord_) + kArchiveDirOwnEntry);
         Put32(b, RecordAt(folderRecord_) + kArchiveDirFirstEntry, own);
         Put32(b, RecordAt(folderRecord_) + kArchiveDirEntryCount, 1);
       },
       true, {"dir/stored.bin", "dir/packed.txt", "dir/dir/dir/dir/stored.bin"}},
      {"folder is its own parent",
       [&](Bytes& b) { Put32(b, RecordAt(folderRecord_) + kArchiveDirParent, folderRecord_); }, true,
       {"dir/../top.txt", "dir/../../../top.txt"}},
      {"entry count far past the table",
       [&](Bytes& b) { Put32(b, RecordAt(folderRecord_) + kArchiveDirEntryCount, 0xFFFFFFFFu); }, true,
       {}},
      {"first entry past the table",
       [&](Bytes& b) { Put32(b, RecordAt(folderRecord_) + kArchiveDirFirstEntry, 0xFFFFFFD0u); }, true,
       inDir},
      {"stored data past the end",
       [&](Bytes& b) { Put32(b, EntryAt(stored_) + kArchiveEntryDataOffset, uint32_t(size)); }, true,
       {"dir/stored.bin"}},
      {"stored size past the end",
       [&](Bytes& b) { Put32(b, EntryAt(stored_) + kArchiveEntrySize, 0x7FFFFFFFu); }, true,
       {"dir/stored.bin"}},
      {"packed size past the end",
       [&](Bytes& b) { Put32(b, EntryAt(packed_) + kArchiveEntryPackedSize, 0x7FFFFFFFu); }, true,
       {"dir/packed.txt"}},
      {"packed size shorter than its header",
       [&](Bytes& b) { Put32(b, EntryAt(packed_) + kArchiveEntryPackedSize, 5); }, true,
       {"dir/packed.txt"}},
      {"compressed header's uncompressed size disagrees",
       [&](Bytes& b) { Put32(b, DataAt(packed_) + kArchivePackedUnpackedSize, packed_.size + 1); }, true,
       {"dir/packed.txt"}},
      {"compressed header's compressed size disagrees",
       [&](Bytes& b) { Put32(b, DataAt(packed_) + kArchivePackedPackedSize, packed_.packedSize - 1); },
       true, {"dir/packed.txt"}},
      {"entry size above 1 GiB",
       [&](Bytes& b) {
         // Both sizes are raised together so they still agree. Only the limit on an entry's size
         // can reject this file.
         Put32(b, EntryAt(packed_) + kArchiveEntrySize, 0x40000001u);
         Put32(b, DataAt(packed_) + kArchivePackedUnpackedSize, 0x40000001u);
       },
       true, {"dir/packed.txt"}},
      {"back distance before the output start",
       [&](Bytes& b) {
         uint8_t marker = b[DataAt(packed_) + kArchivePackedMarker];
         // The first token after the packed header is overwritten. Since nothing has been written
         // yet, any back distance points before the output start.
         size_t at = DataAt(packed_) + kArchivePackedHeaderBytes;
         b[at] = marker;
         b[at + 1] = marker == 0 ? 1 : 0;  // length 4, one-byte distance
         b[at + 2] = 0xFF;
       },
       true, {"dir/packed.txt"}},
      {"output past the entry's size",
       [&](Bytes& b) {
         // The two sizes agree at 10, but the unchanged token stream still produces the full 5000
         // bytes, so decoding must stop at the output end.
         Put32(b, EntryAt(packed_) + kArchiveEntrySize, 10);
         Put32(b, DataAt(packed_) + kArchivePackedUnpackedSize, 10);
       },
       true, {"dir/packed.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes plain = plain_;
    c.damage(plain);
    // The damage is done on plain bytes, so the copy is scrambled again to make it a stored
    // archive before opening.
    Bytes bytes = Rescramble(plain);
    Archive archive;
    ASSERT_EQ(ArchiveOpenMemory(archive, bytes.data(), bytes.size()), c.opens);
    if (!c.opens) continue;
    for (const std::string& path : c.missing) EXPECT_FALSE(ReadPath(archive, path)) << path;
    for (const char* path : {"top.txt", "dir/stored.bin", "dir/packed.txt"}) {
      if (std::find(c.missing.begin(), c.missing.end(), path) != c.missing.end()) continue;
      EXPECT_TRUE(ReadPath(archive, path)) << path;
    }
    // Damaged folder links may hide entries, but they must never make the visitor report more than
    // the four real ones.
    EXPECT_LE(CountTree(archive), 4u);
  }
}

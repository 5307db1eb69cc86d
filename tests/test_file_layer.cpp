// The kit's file layer: loose folders, archives that replace them, and the limits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <set>

#include "archive_test_support.h"
#include "data/archive_pool.h"
#include "platform/asset_path.h"
#include "platform/file_layer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the characters one for one into bytes, with no terminator added.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Mirrors an archive tree onto disk as loose files, each folder made before its children are
// written, so a loose copy holds exactly what the packed one does.
void WriteTree(const ArchiveNode& folder, const std::string& path) {
  std::filesystem::create_directories(path);
  for (const ArchiveNode& child : folder.children) {
    if (child.isDirectory)
      WriteTree(child, path + "/" + child.name);
    else
      WriteBytes(path + "/" + child.name, child.data);
  }
}

// Builds the whole archive image in memory and writes it as one file.
void Pack(const ArchiveNode& root, const std::string& path, ArchiveWriteOptions options = {}) {
  WriteBytes(path, BuildArchive(root, options));
}

ArchiveNode OneFile(const std::string& path, const std::string& contents) {
  ArchiveNode root;
  ArchiveTreeAddFile(root, path, Text(contents));
  return root;
}

// An empty optional means FileReadAll failed, which keeps a missing file apart from an empty one:
// empty.dat reads as an empty vector, not as nothing.
std::optional<Bytes> ReadAll(const std::string& path) {
  Bytes out;
  if (!FileReadAll(path.c_str(), out)) return {};
  return out;
}

// Reads a file in random pieces and at random seeks, comparing with what it must hold.
void ExpectStreamHolds(const std::string& path, const Bytes& data, uint32_t seed) {
  SCOPED_TRACE(path);
  std::mt19937 rng(seed);
  int handle = FileOpen(path.c_str());
  ASSERT_GE(handle, 0);
  const int64_t size = int64_t(data.size());
  EXPECT_EQ(FileSize(handle), size);
  // Pieces run up to 70000 bytes, so the 3 MiB file takes many reads while small files end in one.
  Bytes got, buffer(70000);
  for (;;) {
    // Never 0: a read of zero bytes returns 0 and would end the loop before the data was all read.
    int64_t want = 1 + int64_t(rng() % buffer.size());
    int64_t n = FileRead(handle, buffer.data(), want);
    ASSERT_GE(n, 0);
    if (n == 0) break;
    // A read that returned bytes leaves the end flag clear even when it reached the end; only the
    // zero-byte read after it sets the flag.
    EXPECT_EQ(FileEof(handle), 0);
    got.insert(got.end(), buffer.begin(), buffer.begin() + n);
    EXPECT_EQ(FileTell(handle), int64_t(got.size()));
  }
  EXPECT_TRUE(got == data);
  EXPECT_EQ(FileEof(handle), 1);
  // Second phase: forty random seeks from random origins, each followed by a short read checked
  // against the data at that spot.
  for (int i = 0; i < 40; ++i) {
    auto origin = FileSeekOrigin(rng() % 3);
    // The offset falls in -size-10 .. size+10, so targets land up to 10 bytes beyond either end;
    // for size 3 that is -13..13, and for an empty file every target clamps to 0.
    int64_t offset = int64_t(rng() % uint32_t(2 * size + 21)) - size - 10;
    // The base is taken before the seek, since FileSeekCur works from the current position.
    int64_t base = origin == FileSeekSet ? 0 : origin == FileSeekCur ? FileTell(handle) : size;
    // Out-of-range targets must be clamped, not refused, because the seek itself is asserted to
    // succeed.
    int64_t expected = std::clamp<int64_t>(base + offset, 0, size);
    ASSERT_EQ(FileSeek(handle, offset, origin), 0);
    EXPECT_EQ(FileTell(handle), expected);
    EXPECT_EQ(FileEof(handle), 0);
    int64_t want = 1 + rng() % 3000;
    int64_t n = FileRead(handle, buffer.data(), want);
    // At the end of the file this is 0; elsewhere it is the smaller of the bytes left and the
    // amount asked.
    ASSERT_EQ(n, std::min<int64_t>(size - expected, want));
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + n, data.begin() + expected));
  }
  FileClose(handle);
}

class FileLayer : public ::testing::Test {
 protected:
  // Shutting down first drops remembered archive mappings and open handles from any earlier test,
  // and "pack" makes image.pack stand in for the folder image.
  void SetUp() override {
    FileLayerShutdown();
    FileSetArchiveExtension("pack");
  }
  void TearDown() override { FileLayerShutdown(); }
  // A fresh folder per test; its operator/ gives a string path.
  TempDir dir_;
};

}  // namespace

TEST_F(FileLayer, PackedAndLooseFoldersReadTheSame) {
  ArchiveNode root;
  std::map<std::string, Bytes> files = {
      {"menu/logo01.png", RandomBytes(50000, 1)},
      {"menu/title.txt", TextLikeBytes(100000, 2)},
      {"sound/se/hit.wav", TextLikeBytes(3000, 3)},
      {"big.bin", TextLikeBytes(3 << 20, 4)},
      {"empty.dat", {}},
      {"tiny", {'t'}},
  };
  for (const auto& [path, data] : files) ArchiveTreeAddFile(root, path, data);
  // The same tree twice: "image/..." goes through image.pack, and "loose/..." through plain
  // folders, because no loose.pack exists.
  Pack(root, dir_ / "image.pack");
  WriteTree(root, dir_ / "loose");
  uint32_t seed = 10;
  for (const char* folder : {"image", "loose"}) {
    for (const auto& [path, data] : files) {
      std::string full = dir_ / folder + "/" + path;
      EXPECT_EQ(ReadAll(full), data) << full;
      // The stream checks use backslashes, which must resolve like the forward slashes ReadAll was
      // given.
      std::replace(full.begin(), full.end(), '/', '\\');
      ExpectStreamHolds(full, data, ++seed);
    }
  }
}

TEST_F(FileLayer, EndFlagIsSetByAReadAtTheEnd) {
  Pack(OneFile("abc.txt", "abc"), dir_ / "image.pack");
  WriteBytes(dir_ / "loose/abc.txt", Text("abc"));
  for (const char* folder : {"image", "loose"}) {
    int h = FileOpen((dir_ / folder + "/abc.txt").c_str());
    ASSERT_GE(h, 0) << folder;
    char buffer[8];
    EXPECT_EQ(FileRead(h, buffer, 3), 3);
    // Three bytes asked and three got: the position is at the end but the flag stays clear.
    EXPECT_EQ(FileEof(h), 0) << "reaching the end is not reading at it";
    EXPECT_EQ(FileRead(h, buffer, 0), 0);
    EXPECT_EQ(FileEof(h), 0);
    // Only a read made at the end, returning 0, sets the flag.
    EXPECT_EQ(FileRead(h, buffer, 1), 0);
    EXPECT_EQ(FileEof(h), 1);
    // A seek clears the flag again.
    EXPECT_EQ(FileSeek(h, -1, FileSeekEnd), 0);
    EXPECT_EQ(FileEof(h), 0);
    EXPECT_EQ(FileRead(h, buffer, 8), 1);
    EXPECT_EQ(buffer[0], 'c');
    FileClose(h);
    // After FileClose the number no longer names a file, so reads and tells report -1.
    EXPECT_EQ(FileRead(h, buffer, 1), -1) << "closed handle";
    EXPECT_EQ(FileTell(h), -1);
  }
}

TEST_F(FileLayer, AnArchiveHidesTheFolderItReplaces) {
  Pack(OneFile("a.txt", "from the archive"), dir_ / "image.pack");
  WriteBytes(dir_ / "image/a.txt", Text("from the folder"));
  WriteBytes(dir_ / "image/loose_only.txt", Text("never seen"));
  EXPECT_EQ(ReadAll(dir_ / "image/a.txt"), Text("from the archive"));
  // Names inside an archive match without regard to case.
  EXPECT_EQ(ReadAll(dir_ / "image/A.TXT"), Text("from the archive"));
  // The archive replaces the whole folder rather than merging with it: a file only on disk is not
  // found.
  EXPECT_FALSE(ReadAll(dir_ / "image/loose_only.txt"));
  EXPECT_EQ(FileOpen((dir_ / "image/loose_only.txt").c_str()), -1);
}

TEST_F(FileLayer, WithNeitherArchiveNorFolderOpensFail) {
  EXPECT_EQ(FileOpen((dir_ / "image/a.txt").c_str()), -1);
  EXPECT_FALSE(ReadAll(dir_ / "image/a.txt"));
  // A null path fails like a missing file.
  EXPECT_EQ(FileOpen(nullptr), -1);
}

TEST_F(FileLayer, RelativePathsResolveThroughTheCurrentDirectory) {
  Pack(OneFile("menu/x.txt", "x"), dir_ / "image.pack");
  char saved[4096];
  ASSERT_TRUE(getcwd(saved, sizeof saved));
  // The working folder is changed for the process; it is put back before the last check so later
  // tests see the old one.
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  // Goes up out of the temp folder and back in by its own name, written with backslashes.
  std::string up = "..\\" + std::filesystem::path(dir_.path()).filename().string();
  // Backslashes, ".." steps, upper case, doubled slashes and "." steps all resolve to the same
  // packed file.
  for (std::string path : {std::string("image\\menu\\x.txt"), std::string("a/../image/menu/X.TXT"),
                           std::string("./image//menu/./x.txt"), up + "\\image\\menu\\x.txt"})
    EXPECT_EQ(ReadAll(path), Text("x")) << path;
  EXPECT_EQ(chdir(saved), 0);
  EXPECT_EQ(ReadAll(dir_ / "image/menu/x.txt"), Text("x"));
}

TEST_F(FileLayer, TheLastArchiveFoundServesItsFolderWithoutAWalk) {
  ArchiveNode root;
  ArchiveTreeAddFile(root, "a.txt", Text("packed a"));
  ArchiveTreeAddFile(root, "b.txt", Text("packed b"));
  Pack(root, dir_ / "image.pack");
  WriteBytes(dir_ / "image/a.txt", Text("loose a"));
  WriteBytes(dir_ / "image/b.txt", Text("loose b"));
  // This first read walks the path, finds image.pack and remembers the mapping from the folder to
  // the open archive.
  EXPECT_EQ(ReadAll(dir_ / "image/a.txt"), Text("packed a"));
  // Without the archive file a new walk would reach the folder; the remembered mapping and the
  // open archive still serve the path.
  std::filesystem::rename(dir_ / "image.pack", dir_ / "moved.bin");
  // The folder part is matched without regard to case too, so IMAGE still hits the remembered
  // mapping.
  EXPECT_EQ(ReadAll(dir_ / "IMAGE/b.txt"), Text("packed b"));
  // Shutdown forgets mappings and closes archives, which also resets the extension; that is why it
  // is set again before the next walk, which now finds no image.pack.
  FileLayerShutdown();
  FileSetArchiveExtension("pack");
  EXPECT_EQ(ReadAll(dir_ / "image/b.txt"), Text("loose b"));
}

TEST_F(FileLayer, DamagedArchiveIsAbsentButADamagedEntryIsMissing) {
  // Bytes that are not an archive make the archive count as absent, so the folder bad/ is served
  // as usual.
  WriteBytes(dir_ / "bad.pack", RandomBytes(500, 7));
  WriteBytes(dir_ / "bad/a.txt", Text("loose"));
  EXPECT_EQ(ReadAll(dir_ / "bad/a.txt"), Text("loose"));

  Bytes plain = Rescramble(BuildArchive(OneFile("a.txt", "packed")));
  uint32_t tableStart = ReadLe32(plain.data() + kArchiveHeaderTableStart);
  uint32_t fileTable = ReadLe32(plain.data() + kArchiveHeaderFileTable);
  // Entry 1 is the root's first (and only) entry: send its data past the end of the file.
  WriteLe32(plain.data() + tableStart + fileTable + kArchiveEntryBytesV2 + kArchiveEntryDataOffset,
            uint32_t(plain.size()));
  WriteBytes(dir_ / "image.pack", Rescramble(plain));
  WriteBytes(dir_ / "image/a.txt", Text("loose"));
  // The archive still parses, so it still hides the folder; the one bad entry fails to open
  // instead of falling back to the loose a.txt.
  EXPECT_EQ(FileOpen((dir_ / "image/a.txt").c_str()), -1);
  EXPECT_FALSE(ReadAll(dir_ / "image/a.txt"));
}

TEST_F(FileLayer, AtMost512FilesAreOpen) {
  WriteBytes(dir_ / "loose.txt", Text("l"));
  Pack(OneFile("p.txt", "p"), dir_ / "image.pack");
  std::vector<int> handles;
  for (int i = 0; i < kMaxOpenFiles; ++i) {
    // Loose and packed opens alternate, so both kinds draw from one handle table.
    handles.push_back(FileOpen((i % 2 ? dir_ / "loose.txt" : dir_ / "image/p.txt").c_str()));
    ASSERT_GE(handles.back(), 0) << i;
  }
  // Every handle handed out is distinct.
  EXPECT_EQ(std::set<int>(handles.begin(), handles.end()).size(), size_t(kMaxOpenFiles));
  EXPECT_EQ(FileOpen((dir_ / "loose.txt").c_str()), -1);
  // ReadAll needs a handle too, so it fails while the table is full.
  EXPECT_FALSE(ReadAll(dir_ / "image/p.txt"));
  // Closing any one handle frees one slot.
  FileClose(handles[7]);
  EXPECT_EQ(ReadAll(dir_ / "image/p.txt"), Text("p"));
  // This open succeeding shows that ReadAll gave its handle back.
  EXPECT_GE(FileOpen((dir_ / "loose.txt").c_str()), 0);
}

TEST_F(FileLayer, AtMost512ArchivesAreOpenAndIdleOnesMakeRoom) {
  auto archivePath = [&](int i) { return dir_ / ("a" + std::to_string(i) + ".pack"); };
  // One archive more than the pool holds, each with a file f holding its own index.
  for (int i = 0; i <= kMaxOpenArchives; ++i) Pack(OneFile("f", std::to_string(i)), archivePath(i));
  std::vector<int> slots;
  for (int i = 0; i < kMaxOpenArchives; ++i) {
    slots.push_back(ArchivePoolOpen(archivePath(i)));
    ASSERT_GE(slots.back(), 0) << i;
    // Retaining each slot marks it in use, so none is idle for the pool to close.
    ArchivePoolRetain(slots.back());
  }
  // Opening a path already open returns its slot and adds none, leaving the count at the limit.
  EXPECT_EQ(ArchivePoolOpen(archivePath(3)), slots[3]) << "shared by path";
  EXPECT_EQ(ArchivePoolOpenCount(), kMaxOpenArchives);
  const std::string last = dir_ / ("a" + std::to_string(kMaxOpenArchives) + "/f");
  // With every slot retained the extra archive cannot open, and reads through the file layer fail
  // as well.
  EXPECT_EQ(ArchivePoolOpen(archivePath(kMaxOpenArchives)), -1);
  EXPECT_FALSE(ReadAll(last));
  // The released slot becomes idle, so the next open may close it to make room.
  ArchivePoolRelease(slots[100]);
  EXPECT_EQ(ReadAll(last), Text(std::to_string(kMaxOpenArchives)));
  // One archive closed for one opened: the count stays at the limit.
  EXPECT_EQ(ArchivePoolOpenCount(), kMaxOpenArchives);
}

TEST_F(FileLayer, FindListsMatchingNamesInArchivesAndFolders) {
  ArchiveNode root;
  for (const char* name : {"menu/logo01.png", "menu/logo02.png", "menu/Title.PNG", "menu/notes.txt",
                           "menu/sub/x.png"})
    ArchiveTreeAddFile(root, name, Text(name));
  Pack(root, dir_ / "image.pack");
  WriteTree(root, dir_ / "loose");
  using Found = std::set<std::pair<std::string, bool>>;
  // Sets of (name, isDirectory) pairs, so the order of the callbacks does not matter.
  struct Case {
    const char* pattern;
    Found expected;
  } cases[] = {
      {"menu/*.png", {{"logo01.png", false}, {"logo02.png", false}, {"Title.PNG", false}}},
      {"menu\\LOGO0?.PNG", {{"logo01.png", false}, {"logo02.png", false}}},
      {"menu/*", {{"logo01.png", false}, {"logo02.png", false}, {"Title.PNG", false},
                  {"notes.txt", false}, {"sub", true}}},
      {"menu/*o*s*", {{"notes.txt", false}}},
      {"menu/sub/?.png", {{"x.png", false}}},
      {"menu/nothing*", {}},
      {"nowhere/*", {}},
  };
  for (const char* folder : {"image", "loose"}) {
    for (const Case& c : cases) {
      std::string pattern = dir_ / folder + "/" + c.pattern;
      Found found;
      // FileFind calls the callback once per match, passing the user pointer, and returns the
      // number of matches. Names keep their stored case (Title.PNG) while patterns match without
      // regard to case, "sub" is reported as a folder, and a missing folder gives zero matches
      // rather than an error.
      int count = FileFind(
          pattern.c_str(),
          [](const char* name, bool isDirectory, void* user) {
            static_cast<Found*>(user)->insert({name, isDirectory});
          },
          &found);
      EXPECT_EQ(found, c.expected) << pattern;
      EXPECT_EQ(count, int(c.expected.size())) << pattern;
    }
  }
}

TEST_F(FileLayer, ArchiveExtensionFallsBackToTheDefault) {
  Pack(OneFile("a.txt", "pack"), dir_ / "image.pack");
  Pack(OneFile("a.txt", "default"), dir_ / (std::string("image.") + kDefaultArchiveExtension));
  // 64 characters is over the length the layer accepts.
  std::string tooLong(64, 'x');
  struct Case {
    const char* extension;
    const char* from;
  } cases[] = {{"pack", "pack"}, {"", "default"}, {nullptr, "default"}, {tooLong.c_str(), "default"},
               {"pack", "pack"}};
  for (const Case& c : cases) {
    // Set with no shutdown between cases: the change applies to the next read.
    FileSetArchiveExtension(c.extension);
    EXPECT_EQ(ReadAll(dir_ / "image/a.txt"), Text(c.from)) << (c.extension ? c.extension : "null");
  }
}

TEST(AssetPath, NormalisesAgainstTheCurrentDirectory) {
  using Parts = std::vector<std::string>;
  struct Case {
    const char* path;
    Parts parts;
  } cases[] = {
      {"image\\Menu\\Logo01.png", {"game", "image", "Menu", "Logo01.png"}},
      {"a/../image/./x", {"game", "image", "x"}},
      {"..\\..\\..\\x", {"x"}},  // never above the root
      {"/abs//path/", {"abs", "path"}},
      {"\\\\server\\share", {"server", "share"}},
      {"", {"game"}},
  };
  // "/game" plays the current folder: relative paths start from it, while absolute and
  // double-backslash paths ignore it.
  for (const Case& c : cases) EXPECT_EQ(AbsolutePathParts(c.path, "/game"), c.parts) << c.path;
  // Joins the first two parts under a leading slash.
  EXPECT_EQ(HostPathOf({"a", "b", "c"}, 2), "/a/b");
  // Only ASCII letters are raised; the multi-byte UTF-8 sequence in the middle passes through
  // unchanged.
  EXPECT_EQ(UpperAscii("image/a\xE3\x81\x82" "b.png"), "IMAGE/A\xE3\x81\x82" "B.PNG");
}

TEST(AssetPath, WildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.png", "Logo01.PNG", true},   {"logo0?.png", "logo01.png", true},
      {"logo0?.png", "logo1.png", false}, {"*", "", true},
      {"?", "", false},                {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},      {"*a", "banana", true},
      {"**x", "x", true},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  // Many stars against a long name that fails only at the end stays fast (one backtrack point).
  EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*a*a*b", std::string(20000, 'a')));
}

// mirubane-pack as a program: build, list and extract round trip, and hostile archives.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "archive_test_support.h"

#ifdef MIRUBANE_PACK

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Runs the tool through the shell with stderr thrown away, appending stdout to output when one is
// given. Returns the exit status, or -1 if popen fails or the process does not exit normally.
int RunPack(const std::string& arguments, std::string* output = nullptr) {
  std::string command = std::string(MIRUBANE_PACK) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    if (output) output->append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Every file under `folder` by relative path, and every folder (with an empty marker).
std::map<std::string, Bytes> Snapshot(const std::string& folder) {
  // Folders get a key ending in "/" with no bytes, so empty folders take part in the comparison.
  // Comparing two maps compares both the names and the contents.
  std::map<std::string, Bytes> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string relative = fs::relative(e.path(), folder).string();
    if (e.is_directory()) {
      out[relative + "/"] = {};
    } else {
      out[relative] = FileBytes(e.path().string());
    }
  }
  return out;
}

}  // namespace

TEST(PackTool, BuildListAndExtractRoundTrip) {
  TempDir dir;
  WriteBytes(dir / "in/menu/logo01.png", RandomBytes(20000, 1));
  WriteBytes(dir / "in/menu/text.txt", TextLikeBytes(50000, 2));
  WriteBytes(dir / "in/sound/se/hit.wav", TextLikeBytes(7000, 3));
  WriteBytes(dir / "in/empty.dat", {});
  fs::create_directories(dir / "in/unused");
  // Each archive version 0 to 4 must build, list and extract back to exactly the input tree, empty
  // file and empty folder included.
  for (const char* version : {"0", "1", "2", "3", "4"}) {
    SCOPED_TRACE(version);
    std::string archive = dir / (std::string("v") + version + ".pack");
    std::string out = dir / (std::string("out") + version);
    ASSERT_EQ(RunPack("build --version " + std::string(version) + " " + (dir / "in") + " " + archive), 0);
    std::string listing;
    ASSERT_EQ(RunPack("list " + archive, &listing), 0);
    for (const char* path : {"menu/logo01.png", "sound/se/hit.wav", "unused/", "empty.dat"})
      EXPECT_NE(listing.find(path), std::string::npos) << path;
    ASSERT_EQ(RunPack("extract " + archive + " " + out), 0);
    EXPECT_TRUE(Snapshot(dir / "in") == Snapshot(out));
  }
  // The same folder gives the same bytes.
  ASSERT_EQ(RunPack("build " + (dir / "in") + " " + (dir / "again.pack")), 0);
  EXPECT_TRUE(FileBytes(dir / "again.pack") == FileBytes(dir / "v4.pack"));
}

TEST(PackTool, RefusesBadInputs) {
  TempDir dir;
  WriteBytes(dir / "in/a.txt", {'a'});
  WriteBytes(dir / "in/A.TXT", {'b'});
  // Two names that differ only in case must make the build fail.
  EXPECT_NE(RunPack("build " + (dir / "in") + " " + (dir / "x.pack")), 0) << "names differ only in case";
  EXPECT_NE(RunPack("build --version 5 " + (dir / "in") + " " + (dir / "x.pack")), 0);
  EXPECT_NE(RunPack("list " + (dir / "in/a.txt")), 0) << "not an archive";
  EXPECT_NE(RunPack("frobnicate"), 0);
}

TEST(PackTool, ExtractKeepsHostileNamesInsideTheOutputFolder) {
  TempDir dir;
  ArchiveNode root;
  ArchiveTreeAddFile(root, "xx/evil.txt", {'e'});
  ArchiveTreeAddFile(root, "good.txt", {'g'});
  // Rescramble is applied to read the archive's bytes in plain form, and again to write the edited
  // bytes back.
  Bytes plain = Rescramble(BuildArchive(root));
  // Rename the folder's display name to "..".
  const std::string names = std::string("XX\0\0xx\0\0", 8);
  auto at = std::search(plain.begin(), plain.end(), names.begin(), names.end());
  ASSERT_NE(at, plain.end());
  at[4] = '.';
  at[5] = '.';
  WriteBytes(dir / "evil.pack", Rescramble(plain));
  // Extraction must fail without writing above out/inner, while the harmless file is still
  // extracted inside it.
  EXPECT_NE(RunPack("extract " + (dir / "evil.pack") + " " + (dir / "out/inner")), 0);
  EXPECT_FALSE(fs::exists(dir / "out/evil.txt"));
  EXPECT_TRUE(fs::exists(dir / "out/inner/good.txt"));
}

#endif  // MIRUBANE_PACK

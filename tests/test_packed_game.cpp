// The whole game from image.pack: every file of the generated image folder comes back
// byte-identical through the game's file layer, and the game plays the same from either.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/file_layer.h"
#include "support_run.h"
#include "test_files.h"

#ifdef MIRUBANE_PACK

namespace fs = std::filesystem;

namespace {

// A game folder whose assets are only image.pack, packed from the generated image folder.
std::string MakePackedGameFolder() {
  const std::string folder = MakeGameFolder(false);
  fs::create_directory_symlink(fs::path(MIRUBANE_GAME_FOLDER) / "System", fs::path(folder) / "System");
  TempDir log;
  const int status = RunProgram({MIRUBANE_PACK, "build", std::string(MIRUBANE_GAME_FOLDER) + "/image",
                                 folder + "/image.pack"},
                                log / "out.txt", log / "err.txt");
  EXPECT_EQ(status, 0);
  return folder;
}

}  // namespace

TEST(PackedGame, EveryAssetReadsBackByteIdenticalFromTheArchive) {
  const std::string packed = MakePackedGameFolder();
  const fs::path loose = fs::path(MIRUBANE_GAME_FOLDER) / "image";
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  FileSetArchiveExtension("pack");  // as the game does at start-up
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(loose)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = "image/" + fs::relative(entry.path(), loose).string();
    std::vector<uint8_t> fromFolder, fromArchive;
    ASSERT_EQ(chdir(MIRUBANE_GAME_FOLDER), 0);
    ASSERT_TRUE(FileReadAll(relative.c_str(), fromFolder)) << relative;
    ASSERT_EQ(chdir(packed.c_str()), 0);
    ASSERT_TRUE(FileReadAll(relative.c_str(), fromArchive)) << relative;
    EXPECT_TRUE(fromFolder == fromArchive) << relative;
    ++files;
  }
  ASSERT_EQ(chdir(previous), 0);
  FileLayerShutdown();
  EXPECT_GT(files, 100);
}

TEST(PackedGame, TheFirst300FramesTraceTheSameFromFolderAndArchive) {
  const std::string script = "250 key RETURN down\n251 key RETURN up\n";
  GameRun fromFolder = RunGame(MakeGameFolder(), 300, script);
  GameRun fromArchive = RunGame(MakePackedGameFolder(), 300, script);
  const std::string a = ReadWholeFile(fromFolder.folder + "/trace.jsonl");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, ReadWholeFile(fromArchive.folder + "/trace.jsonl"));
  EXPECT_EQ(fromArchive.dump["music"].text, fromFolder.dump["music"].text);
}

#endif  // MIRUBANE_PACK

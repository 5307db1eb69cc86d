// The generated game folder against the asset catalogue: every file is there under its exact
// name, pictures decode with the sizes the game draws them at, sprites have real transparency,
// sounds and models carry their formats, every picture with words has its English variant (in
// the folder and in the pack), and the generator writes the same bytes every run and refuses
// lettering that leaves its box.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support_png.h"
#include "test_files.h"

namespace fs = std::filesystem;

// Declared here so that posix_spawn can hand the generator the test process's own environment.
extern char** environ;

namespace {

// Every game file below is read as kGame / "image" / rel, except the icon and the determinism
// check, which add "image" themselves.
const fs::path kGame = MIRUBANE_GAME_FOLDER;

// Only the header is read, so a JPEG yields its size but no pixels, which is why the transparency
// checks below use PNGs only.
bool ReadJpegSize(const fs::path& path, TestPicture& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  // jpeg_read_header is called with TRUE, so a header without an image does not count as OK; the
  // size is copied whether or not the header was accepted.
  const bool ok = jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK;
  out.width = int(cinfo.image_width);
  out.height = int(cinfo.image_height);
  // The decompressor is destroyed before the file is closed, because its source manager reads from
  // f.
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return ok;
}

// A file that cannot be opened reads as an empty string, so a missing file compares unequal to any
// non-empty one.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// "%0*d" pads n with zeros to width digits but never cuts a longer number: ("Danmaku/Danmaku", 7,
// ".png", 3) gives "Danmaku/Danmaku007.png", width 1 gives "FPS/Nom6.png", and 123 at width 2
// stays "123".
std::string Numbered(const std::string& prefix, int n, const std::string& suffix, int width = 2) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*d", width, n);
  return prefix + digits + suffix;
}

// Every file of the catalogue, as the game names it ("\" folders become "/").
std::vector<std::string> CataloguePictures() {
  // The fixed names are the JPEGs and the pictures that fall outside the numbered runs added
  // below.
  std::vector<std::string> v = {"StageBack/Error.jpg", "StageBack/kuria01.png", "StageBack/kuria02.png",
                                "StageBack/kuria03.png", "StageBack/ScoreBoard.png", "StageBack/ScoreBoard2.png",
                                "StageBack/ScoreBoard3.png", "StageBack/StageBack00.jpg", "StageBack/ball.png",
                                "StageBack/ball2.png", "StageBack/Player.png", "StageBack/Player2.png",
                                "StageBack/Player3.png", "StageBack/Player4.png", "StageBack/Block.png",
                                "Menu/Logo03.jpg", "Menu/Logo28.jpg", "Menu/Logo36.jpg", "Menu/LOADING.jpg",
                                "Menu/Logo40.png", "Menu/Logo41.png", "Menu/Logo42.png", "Menu/Suuzi01.png",
                                "StageBack/EditorTool.png", "StageBack/EditorMark.png",
                                "StageBack/EditorLegend.png"};
  for (int i = 1; i <= 26; ++i) v.push_back(Numbered("Danmaku/Danmaku", i, ".png", 3));
  for (int i = 1; i <= 4; ++i) v.push_back(Numbered("StageBack/Zin", i, ".png"));
  for (int i = 1; i <= 3; ++i) v.push_back(Numbered("StageBack/Taku", i, ".png"));
  for (int i = 1; i <= 7; ++i) v.push_back(Numbered("StageBack/StageBack", i, ".png"));
  for (int i = 1; i <= 39; ++i) {
    // Numbers 3, 28 and 36 are listed above as JPEGs and 4 has no entry, so this adds 35 PNG
    // logos.
    if (i != 3 && i != 4 && i != 28 && i != 36) v.push_back(Numbered("Menu/Logo", i, ".png"));
  }
  for (int i = 1; i <= 4; ++i) v.push_back(Numbered("Menu/Comment", i, ".png"));
  for (int i = 1; i <= 5; ++i) v.push_back(Numbered("Menu/Setumei", i, ".png"));
  for (int i = 1; i <= 6; ++i) v.push_back(Numbered("FPS/Nom", i, ".png", 1));
  return v;
}

// The picture's size (and, for a PNG, its pixels); false when it is missing or does not decode.
bool ReadPicture(const fs::path& path, TestPicture& p) {
  // The choice rests on the exact extension ".jpg"; any other extension goes to the PNG reader.
  return path.extension() == ".jpg" ? ReadJpegSize(path, p) : ReadTestPng(path.string(), p);
}

// EXPECT rather than ASSERT, so one bad file is reported with its name and the calling loop goes
// on to the rest.
TestPicture Load(const std::string& rel) {
  TestPicture p;
  EXPECT_TRUE(ReadPicture(kGame / "image" / rel, p)) << rel << " does not decode";
  return p;
}

TEST(GeneratedContent, EveryCataloguePictureDecodes) {
  for (const std::string& rel : CataloguePictures()) {
    const TestPicture p = Load(rel);
    EXPECT_GT(p.width, 0) << rel;
    EXPECT_GT(p.height, 0) << rel;
  }
}

// Logo39 is eleven times the 768-pixel height, and the icon is not in the catalogue, so it is read
// directly rather than through Load.
TEST(GeneratedContent, PicturesHaveTheSizesTheGameDrawsThemAt) {
  struct Size {
    const char* file;
    int width, height;
  };
  const Size sizes[] = {
      {"StageBack/Error.jpg", 1024, 768},   {"Menu/LOADING.jpg", 1024, 768},    {"Menu/Logo36.jpg", 1024, 768},
      {"Menu/Logo03.jpg", 1024, 768},       {"Menu/Logo28.jpg", 1024, 768},     {"StageBack/StageBack00.jpg", 1024, 768},
      {"StageBack/StageBack01.png", 1024, 768}, {"StageBack/kuria01.png", 1024, 768}, {"Menu/Logo37.png", 1024, 768},
      {"StageBack/Block.png", 320, 960},    {"FPS/Nom1.png", 300, 40},          {"FPS/Nom2.png", 300, 40},
      {"Menu/Suuzi01.png", 700, 80},        {"Menu/Logo39.png", 1024, 768 * 11}, {"Menu/Logo19.png", 512, 512},
      {"StageBack/ScoreBoard.png", 192, 768}, {"StageBack/Taku01.png", 32, 32}, {"StageBack/Taku02.png", 128, 32},
      {"Menu/Logo35.png", 32, 32},          {"StageBack/EditorTool.png", 256, 32},
      {"StageBack/EditorMark.png", 160, 32}, {"StageBack/EditorLegend.png", 688, 28},
  };
  for (const Size& s : sizes) {
    const TestPicture p = Load(s.file);
    EXPECT_EQ(p.width, s.width) << s.file;
    EXPECT_EQ(p.height, s.height) << s.file;
  }
  TestPicture icon;
  // ASSERT here because this read bypasses Load and its report.
  ASSERT_TRUE(ReadTestPng((kGame / "image/icon.png").string(), icon));
  EXPECT_EQ(icon.width, 64);
  EXPECT_EQ(icon.height, 64);
}

TEST(GeneratedContent, SpritesAreTransparentAroundTheirShape) {
  for (const char* rel : {"Danmaku/Danmaku001.png", "Menu/Logo19.png", "Menu/Logo20.png", "StageBack/ball.png"}) {
    const TestPicture p = Load(rel);
    // Without an alpha channel the corner checks would mean nothing, so the test stops for that
    // sprite.
    ASSERT_TRUE(p.hasAlpha) << rel;
    EXPECT_EQ(p.Alpha(0, 0), 0) << rel;
    EXPECT_EQ(p.Alpha(p.width - 1, p.height - 1), 0) << rel;
  }
  // A bullet is solid in its middle.
  const TestPicture bullet = Load("Danmaku/Danmaku001.png");
  // The pixel at (12, 12) must be fully opaque.
  EXPECT_EQ(bullet.Alpha(12, 12), 255);
}

// The content's list of the pictures with words, paths below image/.
std::vector<std::string> WordedPictures() {
  // The list comes from the content source folder, not the game folder; a missing list file gives
  // an empty list, which the test refuses.
  std::ifstream in(fs::path(MIRUBANE_CONTENT) / "worded_pictures.txt");
  std::vector<std::string> list;
  for (std::string line; std::getline(in, line);) {
    // Blank lines and lines starting with '#' are skipped.
    if (!line.empty() && line[0] != '#') list.push_back(line);
  }
  return list;
}

// One line for each listed picture below `image` whose English variant (image/en/...) is missing,
// does not decode or differs in size from the Japanese picture.
std::string LackingEnglish(const fs::path& image, const std::vector<std::string>& list) {
  // An empty report means every picture passed; comparing it with "" makes gtest print the whole
  // report on failure.
  std::string report;
  for (const std::string& rel : list) {
    TestPicture ja, en;
    // The English variant is read first, so a missing one is reported without reading its Japanese
    // picture.
    if (!ReadPicture(image / "en" / rel, en)) {
      report += "en/" + rel + " is missing\n";
    } else if (!ReadPicture(image / rel, ja) || ja.width != en.width || ja.height != en.height) {
      report += "en/" + rel + " is " + std::to_string(en.width) + " x " + std::to_string(en.height) +
                ", its Japanese picture " + std::to_string(ja.width) + " x " + std::to_string(ja.height) + "\n";
    }
  }
  return report;
}

TEST(GeneratedContent, EveryPictureWithWordsHasAnEnglishVariantOfItsSize) {
  const std::vector<std::string> list = WordedPictures();
  // A list that could not be read would otherwise pass without checking anything.
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(LackingEnglish(kGame / "image", list), "");
#ifdef MIRUBANE_PACK
  // The pack holds them too: packed from the game folder, then unpacked into a fresh folder.
  TempDir work;
  // Both runs write into the temporary folder; the check after extraction only passes if the pack
  // keeps the en/ subfolder paths.
  ASSERT_EQ(RunProgram({MIRUBANE_PACK, "build", (kGame / "image").string(), work / "image.pack"}, work / "out.txt",
                       work / "err.txt"),
            0);
  ASSERT_EQ(RunProgram({MIRUBANE_PACK, "extract", work / "image.pack", work / "unpacked"}, work / "out.txt",
                       work / "err.txt"),
            0);
  // The same list is checked again, this time below the unpacked folder.
  EXPECT_EQ(LackingEnglish(work.path() / "unpacked", list), "");
#endif
}

TEST(GeneratedContent, SoundsModelsAndMusicCarryTheirFormats) {
  for (int i = 1; i <= 22; ++i) {
    // SE004, SE006, SE010 and SE012 are WAV files; the other 18 are MP3.
    const bool wav = i == 4 || i == 6 || i == 10 || i == 12;
    const std::string data = ReadAll(kGame / "image/SE" / Numbered("SE0", i, wav ? ".wav" : ".mp3"));
    // More than 44 bytes keeps every fixed offset read below in range.
    ASSERT_GT(data.size(), 44u) << "SE" << i;
    if (wav) {
      EXPECT_EQ(data.compare(0, 4, "RIFF"), 0);
      EXPECT_EQ(data.compare(8, 8, "WAVEfmt "), 0);
      // Reads a little-endian 16-bit value, as WAV headers store them.
      const auto u16 = [&](size_t at) { return unsigned(uint8_t(data[at])) | unsigned(uint8_t(data[at + 1])) << 8; };
      // Bytes 24–27 hold the sample rate, assembled from two halves.
      EXPECT_EQ(u16(24) | u16(26) << 16, 44100u);
      // Bytes 34–35 hold the bits per sample.
      EXPECT_EQ(u16(34), 16u);
    } else {
      // An MP3 starts with an ID3 tag or a frame sync.
      const bool id3 = data.compare(0, 3, "ID3") == 0;
      // 0xFF followed by a byte with its top three bits set is the 11-bit MPEG frame sync.
      const bool sync = uint8_t(data[0]) == 0xFF && (uint8_t(data[1]) & 0xE0) == 0xE0;
      EXPECT_TRUE(id3 || sync) << "SE" << i;
    }
  }
  // fs::file_size throws for a missing tune, which fails the test.
  for (int i = 1; i <= 11; ++i) EXPECT_GT(fs::file_size(kGame / "image/BGM" / Numbered("BGM", i, ".mp3")), 100000u);
  for (const std::string& rel : {std::string("3D/Menu01.mqo"), std::string("3D/Menu05.mqo"),
                                 std::string("3D/object01.mqo"), std::string("3D/object08.mqo")}) {
    const std::string text = ReadAll(kGame / "image" / rel);
    // rfind with position 0 only matches at the start, which makes this a starts-with test.
    EXPECT_EQ(text.rfind("Metasequoia Document\nFormat Text Ver 1.0\n", 0), 0u) << rel;
    EXPECT_NE(text.find("\tface "), std::string::npos) << rel;
  }
}

// Runs the generator and returns its exit status (-1 if it could not run).
int RunGenerator(const fs::path& out, const fs::path& content, const std::vector<std::string>& prefixes) {
  // The arguments are the output folder, the content folder, and then path prefixes that limit
  // which files are generated.
  std::vector<std::string> args = {MIRUBANE_GEN, out.string(), content.string()};
  args.insert(args.end(), prefixes.begin(), prefixes.end());
  std::vector<char*> argv;
  // posix_spawn needs non-const char*; args outlives argv, so these pointers stay valid.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The generator is started by its full path, with no PATH search.
  if (posix_spawn(&pid, MIRUBANE_GEN, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A generator killed by a signal also counts as -1.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(GeneratedContent, GeneratorWritesTheSameBytesEveryRun) {
  // The process id in the name keeps concurrent test runs from sharing a folder.
  const fs::path base = fs::temp_directory_path() / ("mirubane-content-test-" + std::to_string(getpid()));
  const std::vector<std::string> subset = {"image/FPS/", "image/Menu/Logo19", "image/SE/SE001", "image/SE/SE004",
                                           "image/3D/Menu01"};
  ASSERT_EQ(RunGenerator(base / "a", MIRUBANE_CONTENT, subset), 0);
  ASSERT_EQ(RunGenerator(base / "b", MIRUBANE_CONTENT, subset), 0);
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(base / "a")) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), base / "a");
    EXPECT_EQ(ReadAll(entry.path()), ReadAll(base / "b" / rel)) << rel;
    // Matching the build's game folder shows that the game folder was made by this same generator.
    EXPECT_EQ(ReadAll(entry.path()), ReadAll(kGame / rel)) << rel << " differs from the build's game folder";
    ++compared;
  }
  // Nom1–Nom6 from "image/FPS/", plus Logo19, SE001, SE004 and Menu01, gives 10 files.
  EXPECT_EQ(compared, 6 + 1 + 1 + 1 + 1);  // only the asked-for files, and all of them
  fs::remove_all(base);
}

// Content that would letter a picture wrongly stops the generator with a message naming the fault.
TEST(GeneratedContent, GeneratorRefusesLetteringThatBreaksTheRules) {
  // Sixty copies of a wide letter make one line too long for the plate.
  const std::string longLine(60, 'W');
  struct Case {
    const char* what;
    std::string endingLine;   // a body line put into the English ending roll's first page
    bool dropFromList;        // the roll left out of the list of pictures with words
    const char* message;
  };
  const Case cases[] = {
      {"a line wider than the plate", longLine, false, "more than its box"},
      {"Japanese in an English picture", "ありがとう", false, "has Japanese lettering"},
      {"a picture with words missing from the list", "Thank you", true, "has words but is not listed"},
  };
  for (const Case& c : cases) {
    TempDir work;
    const fs::path content = work.path() / "content";
    fs::create_directories(content);
    // The Japanese roll is copied unchanged; only the English roll and the list are altered.
    fs::copy_file(fs::path(MIRUBANE_CONTENT) / "ending_roll.txt", content / "ending_roll.txt");
    std::string roll = ReadAll(fs::path(MIRUBANE_CONTENT) / "ending_roll.en.txt");
    // "=== page\n" is 9 characters, so the search for '\n' starts at the "* " heading line and
    // ends it; the +1 lands on the first body line, where the case's line is inserted.
    const size_t firstBody = roll.find("\n", roll.find("=== page\n* ") + 9) + 1;
    roll.insert(firstBody, c.endingLine + "\n");
    std::ofstream(content / "ending_roll.en.txt") << roll;
    std::string list = ReadAll(fs::path(MIRUBANE_CONTENT) / "worded_pictures.txt");
    // Only the Logo39 entry is erased, and the run below asks for just "image/en/Menu/Logo39", so
    // each case stands or falls on that one picture.
    if (c.dropFromList) list.erase(list.find("Menu/Logo39.png\n"), std::string("Menu/Logo39.png\n").size());
    std::ofstream(content / "worded_pictures.txt") << list;
    const int status = RunProgram({MIRUBANE_GEN, work / "game", content.string(), "image/en/Menu/Logo39"},
                                  work / "out.txt", work / "err.txt");
    // Exactly 1 is expected, not just any failure; err.txt must name the fault.
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_NE(ReadAll(work / "err.txt").find(c.message), std::string::npos) << c.what << ": " << ReadAll(work / "err.txt");
  }
}

TEST(GeneratedContent, GeneratorFailsOnMissingContent) {
  const fs::path base = fs::temp_directory_path() / ("mirubane-content-bad-" + std::to_string(getpid()));
  // The content folder does not exist.
  EXPECT_EQ(RunGenerator(base, base / "no-such-content", {"image/Menu/Logo39"}), 1);
  // The output folder is removed in case the generator made it before failing.
  fs::remove_all(base);
}

}  // namespace

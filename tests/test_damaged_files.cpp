// Damaged files the game reads beyond those with their own tests: a save file whose unchecked
// values are out of every range, played through the scenes that read them; the picture decoder on
// damaged and hostile files; and the whole game (through
// mirubane-run) in a folder whose image tree is the generated one with one picture, one JPEG, one
// sound, one tune and one model damaged the same way. A damaged asset is left out (handle -1,
// drawn and played as nothing) and the game runs on; a file with bytes after its end still loads,
// and so does a sound or tune that claims more data than it holds (the part there plays).
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image_decode.h"
#include "support_play.h"
#include "support_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGame = MIRUBANE_GAME_FOLDER;
constexpr char kPicture[] = "image/Menu/Logo19.png";  // the emblem, drawn from pass 28
constexpr char kJpeg[] = "image/Menu/Logo36.jpg";     // the fade picture, from pass 206
constexpr char kSound[] = "image/SE/SE015.mp3";       // the emblem's sound, pass 27
constexpr char kTune[] = "image/BGM/BGM01.mp3";       // the menu's tune, from pass 232
constexpr char kModel[] = "image/3D/Menu01.mqo";      // a wheel item of the menu

std::string GameFile(const char* path) { return ReadWholeFile((kGame / path).string()); }

void Put32(std::string& bytes, size_t at, uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>(value >> (bigEndian ? 24 - 8 * i : 8 * i));
}

// The PNG with its IHDR claiming width x height, the chunk's CRC made right again.
std::string PngClaiming(std::string png, uint32_t width, uint32_t height) {
  Put32(png, 16, width, true);
  Put32(png, 20, height, true);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
  Put32(png, 29, static_cast<uint32_t>(crc), true);
  return png;
}

// The JPEG with its frame header (baseline or progressive) claiming width x height.
std::string JpegClaiming(std::string jpeg, int width, int height) {
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    const unsigned char marker = static_cast<unsigned char>(jpeg[i + 1]);
    if (static_cast<unsigned char>(jpeg[i]) != 0xFF || (marker != 0xC0 && marker != 0xC2)) continue;
    jpeg[i + 5] = static_cast<char>(height >> 8);
    jpeg[i + 6] = static_cast<char>(height);
    jpeg[i + 7] = static_cast<char>(width >> 8);
    jpeg[i + 8] = static_cast<char>(width);
    break;
  }
  return jpeg;
}

// Bytes that no decoder takes for its format: no signature, no 0xFF frame sync.
std::string Garbage(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + 11) % 128);
  return bytes;
}

// A PCM WAV of `channels` x `bits` at `rate` whose data chunk claims `claimed` bytes and holds
// 1000.
std::string Wav(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t claimed) {
  std::string wav = "RIFF    WAVEfmt                     data    " + std::string(1000, '\0');
  const uint32_t block = channels * bits / 8u;
  Put32(wav, 4, static_cast<uint32_t>(wav.size() - 8), false);
  Put32(wav, 16, 16, false);                             // fmt chunk size
  Put32(wav, 20, 1u | uint32_t{channels} << 16, false);  // PCM
  Put32(wav, 24, rate, false);
  Put32(wav, 28, rate * block, false);  // bytes a second
  Put32(wav, 32, block | uint32_t{bits} << 16, false);
  Put32(wav, 40, claimed, false);
  return wav;
}

// Values no game writes, in every field the check words leave unprotected, and the protected
// ones at their limits with matching check words.
void HostileValues(SaveRecordLayout& s) {
  for (int k = 0; k < 300; ++k) s.BlockUnlocked[k] = k % 3 == 0 ? 7 : k % 3 == 1 ? -1 : 1;
  for (int i = 0; i < 1001; ++i) s.BestScore[i] = i % 2 ? INT_MAX : INT_MIN;
  for (int i = 0; i < 1000; ++i) {
    s.StageOpen[i] = i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : -1;
    s.QuestClears[i] = i % 2 ? INT_MIN : INT_MAX;
  }
  for (int k = 0; k < 300; ++k) s.BrokenByKind[k] = k % 2 ? INT_MAX : -5;
  s.Lives = -5;
  s.SpareLives = INT_MAX;
  s.Bombs = -3;
  s.TopScore = INT_MIN;
  s.ActiveQuest = INT_MAX;
  s.QuestStageCleared = 5;
  s.WindowSize = 9;
  s.FullScreen = 3;
  s.BombArtVariant = -4;
  s.BallStock = INT_MAX;
  s.Experience = INT_MAX;
  s.Level = 1000;
  s.QuestsOpen = 1000;
}

TEST(DamagedSave, ValuesOutOfRangeRunThroughTheScenesThatReadThem) {
  struct Visit {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    int scene;
  };
  const std::string keys =
      "60 key LEFT down\n100 key LEFT up\n120 key C down\n121 key C up\n"
      "140 key UP down\n141 key UP up\n160 key RETURN down\n161 key RETURN up\n"
      "200 key DOWN down\n201 key DOWN up\n220 key Z down\n221 key Z up\n";
  const Visit visits[] = {
      {"stage select, then stage 1 (open) started with Z", {"--scene", "1"}, keys, 3},
      {"quest board", {"--scene", "4"}, keys, 4},
      {"editor", {"--scene", "2"}, "60 mouse 900 100\n61 button left down\n62 button left up\n", 2},
      {"ending", {"--scene", "5"}, "", 5},
      {"play", {"--play", "0", "--bot"}, "", 3},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.name);
    const std::string folder = MakeGameFolder();
    WriteWholeFile(folder + "/SaveData.dat", SaveFileBytes(HostileValues));
    std::vector<std::string> args = {"--nodraw"};
    args.insert(args.end(), v.args.begin(), v.args.end());
    const GameRun run = RunGame(folder, 400, v.script, args);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.dump["messageBoxes"].items.empty());  // the check words hold
    EXPECT_EQ(run.dump["shell"]["Scene"].Int(), v.scene);
  }
}

TEST(DamagedPictures, TheDecoderRefusesDamagedAndHostileFiles) {
  const std::string png = GameFile(kPicture), jpeg = GameFile(kJpeg);
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpeg.empty());
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string badPngSignature = png, badJpegHeader = jpeg, badPngData = png;
  badPngSignature[1] = 'Q';
  badJpegHeader[3] = '\x01';  // the first marker is no marker
  for (size_t i = png.size() / 2; i < png.size() / 2 + 64; ++i) badPngData[i] ^= 0x55;
  const Case cases[] = {
      {"empty", ""},
      {"PNG signature only", png.substr(0, 8)},
      {"PNG cut in half", png.substr(0, png.size() / 2)},
      {"PNG cut inside its pixel data", png.substr(0, png.size() - 30)},
      {"PNG signature wrong", badPngSignature},
      {"PNG data changed", badPngData},
      {"PNG claiming 20000 x 20000", PngClaiming(png, 20000, 20000)},
      {"PNG claiming 8000 x 8000 (64 Mi pixels)", PngClaiming(png, 8000, 8000)},
      {"PNG claiming 0 x 1", PngClaiming(png, 0, 1)},
      {"JPEG start-of-image only", jpeg.substr(0, 2)},
      {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2)},
      {"JPEG header damaged", badJpegHeader},
      {"JPEG claiming 65000 x 65000", JpegClaiming(jpeg, 65000, 65000)},
      {"JPEG claiming 6000 x 6000 (34 Mi pixels)", JpegClaiming(jpeg, 6000, 6000)},
      {"fuzzer's progressive header",
       ReadWholeFile(std::string(MIRUBANE_FUZZ_CORPUS) +
                     "/picture/regress-huge-progressive-header.jpg")},
  };
  for (const Case& c : cases) {
    Picture picture;
    EXPECT_FALSE(
        DecodePicture(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), picture))
        << c.name;
    EXPECT_EQ(picture.memory.data(), nullptr) << c.name;
  }
  // Bytes after the end of a picture are ignored.
  for (const std::string& whole : {png, jpeg}) {
    const std::string longer = whole + Garbage(5000);
    Picture picture;
    EXPECT_TRUE(
        DecodePicture(reinterpret_cast<const uint8_t*>(longer.data()), longer.size(), picture));
  }
}

bool Drawn(const GameRun& run, const std::string& asset) {
  for (const Json& frame : run.trace) {
    const std::vector<std::string> names = DrawnAssets(frame);
    if (std::find(names.begin(), names.end(), asset) != names.end()) return true;
  }
  return false;
}

bool Played(const GameRun& run, const std::string& sound) {
  for (const Json& frame : run.trace)
    for (const Json& s : frame["sounds"].items)
      if (s.text == sound) return true;
  return false;
}

struct DamageCase {
  const char* name;
  std::string picture, jpeg, sound, tune, model;
  bool picturesLoad, soundsLoad;  // else each damaged asset is left out
};

TEST(DamagedAssets, TheGameRunsWithEachDamagedAssetLeftOut) {
  const std::string png = GameFile(kPicture), jpeg = GameFile(kJpeg), mp3 = GameFile(kSound),
                    tune = GameFile(kTune), model = GameFile(kModel);
  const std::string missing = kLeftOut;
  const DamageCase cases[] = {
      {"missing", missing, missing, missing, missing, missing, false, false},
      {"empty", "", "", "", "", "", false, false},
      {"header only", png.substr(0, 33), jpeg.substr(0, 20), mp3.substr(0, 4), tune.substr(0, 4),
       model.substr(0, 40), false, false},
      {"wrong header", Garbage(png.size()), Garbage(jpeg.size()), Garbage(mp3.size()),
       Garbage(tune.size()), Garbage(model.size()), false, false},
      {"values out of range", PngClaiming(png, 0, 1), JpegClaiming(jpeg, 0, 0),
       Wav(0, 44100, 16, 1000), Wav(2, 0, 7, 1000),
       "Metasequoia Document\nFormat Text Ver 1.0\nObject \"o\" {\n vertex 1 {\n nan 0 0\n "
       "}\n}\nEof\n",
       false, false},
      // A sound or tune cut short, or whose sizes claim more than the file holds, plays the part
      // that is there.
      {"cut in half", png.substr(0, png.size() / 2), jpeg.substr(0, jpeg.size() / 2),
       mp3.substr(0, mp3.size() / 2), tune.substr(0, tune.size() / 2),
       model.substr(0, model.size() / 2), false, true},
      {"hostile sizes", PngClaiming(png, 20000, 20000), JpegClaiming(jpeg, 65000, 65000),
       Wav(2, 44100, 16, 0x7FFFFFF0u), "ID3\x03\x00\x00\x7f\x7f\x7f\x7f" + tune,
       "Metasequoia Document\nFormat Text Ver 1.0\nThumbnail {\n data [999999999]\n}\n", false,
       true},
      {"bytes after the end", png + Garbage(4000), jpeg + Garbage(4000), mp3 + Garbage(4000),
       tune + Garbage(4000), model + "\n" + Garbage(4000), true, true},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = MakeGameFolderReplacing({{kPicture, c.picture},
                                                        {kJpeg, c.jpeg},
                                                        {kSound, c.sound},
                                                        {kTune, c.tune},
                                                        {kModel, c.model}});
    const GameRun run = RunGame(folder, 300, "", {"--nodraw"});
    ASSERT_EQ(run.exitStatus, 0);
    ASSERT_EQ(run.trace.size(), 300u);
    EXPECT_EQ(run.dump["shell"]["Scene"].Int(), 0);  // the menu, after the intro and its fade
    EXPECT_TRUE(Drawn(run, "ImgLoading"));           // the assets around them still load
    EXPECT_EQ(Drawn(run, "ImgLogo19"), c.picturesLoad);
    EXPECT_EQ(Drawn(run, "ImgLogo36"), c.picturesLoad);
    EXPECT_EQ(Played(run, "SndSE015"), c.soundsLoad);
    EXPECT_EQ(run.trace[232]["music"].type == Json::String, c.soundsLoad);
  }
}

}  // namespace

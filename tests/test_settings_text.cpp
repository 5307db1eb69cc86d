// The settings file's text: what a file gives, what a damaged or foreign one leaves alone, and the
// round trip of every setting through the text the game writes.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings_text.h"

namespace {

// The header every readable file must begin with; the cases below prepend it to their bodies.
constexpr char kHeader[] = "mirubane-settings 1\n";

// Settings unlike the defaults in every field the file holds.
SettingsRecord Unusual() {
  SettingsRecord s;
  s.WindowSize = WindowFree;
  s.FreeWindowWidth = 1300;
  s.FreeWindowHeight = 700;
  s.FullScreen = 1;
  s.MusicVolume = 30;
  s.EffectVolume = 0;
  s.BombArtVariant = 2;
  s.ShowFrameRate = 0;
  s.Renderer = RendererSoftware;
  s.KeepSpeedOnSlowMachine = 1;
  s.Language = 1;
  return s;
}

// Compares the eleven fields the file holds with one EXPECT each, so a failure names the field
// that differs.
void ExpectSameSettings(const SettingsRecord& a, const SettingsRecord& b) {
  EXPECT_EQ(a.WindowSize, b.WindowSize);
  EXPECT_EQ(a.FreeWindowWidth, b.FreeWindowWidth);
  EXPECT_EQ(a.FreeWindowHeight, b.FreeWindowHeight);
  EXPECT_EQ(a.FullScreen, b.FullScreen);
  EXPECT_EQ(a.MusicVolume, b.MusicVolume);
  EXPECT_EQ(a.EffectVolume, b.EffectVolume);
  EXPECT_EQ(a.BombArtVariant, b.BombArtVariant);
  EXPECT_EQ(a.ShowFrameRate, b.ShowFrameRate);
  EXPECT_EQ(a.Renderer, b.Renderer);
  EXPECT_EQ(a.KeepSpeedOnSlowMachine, b.KeepSpeedOnSlowMachine);
  EXPECT_EQ(a.Language, b.Language);
}

}  // namespace

TEST(SettingsText, EveryValueOfEverySettingSurvivesTheRoundTrip) {
  SettingsRecord written = Unusual();
  // The outer loops cover every window size, bomb picture and renderer, and the other fields are
  // derived from the loop indices so they vary too. For example, size 2 with variant 1 gives full
  // screen and frame rate 1 and a music volume of 21. The free window stays at Unusual's 1300x700.
  for (int size = 0; size < kWindowSizeChoices; ++size) {
    for (int variant = 0; variant < kBombArtVariants; ++variant) {
      for (int renderer : {RendererAuto, RendererSoftware, RendererAccelerated}) {
        written.WindowSize = size;
        written.BombArtVariant = variant;
        written.Renderer = renderer;
        // Full screen and the frame rate share one parity, so they are switched on and off
        // together.
        written.FullScreen = written.ShowFrameRate = (size + variant) % 2;
        written.KeepSpeedOnSlowMachine = (variant + renderer) % 2;
        written.MusicVolume = 10 * size + variant;
        written.EffectVolume = 100 - renderer;
        written.Language = (size + renderer) % 2;
        // Starts from the defaults; reading must return true and set every field that was written.
        SettingsRecord read;
        ASSERT_TRUE(ReadSettingsText(WriteSettingsText(written), read));
        ExpectSameSettings(read, written);
      }
    }
  }
}

TEST(SettingsText, TheKeysTheFileGivesChangeAndTheOthersStay) {
  struct Case {
    const char* what;
    std::string body;
    void (*expect)(SettingsRecord&);  // the defaults as the text should leave them
    // The default member initializer lets every case but the last omit the header; that one
    // carries a later version number.
    std::string header = kHeader;
  };
  // Each lambda edits the defaults into what its text should produce, and an empty lambda means
  // the text must change nothing. Out-of-range numbers are clamped, not refused: 250 becomes 100,
  // -7 becomes 0, an overflowing number becomes 100, and each free-window dimension is clamped on
  // its own. The file counts bomb pictures from 1 and the record from 0, so bomb-picture=3 is
  // variant 2.
  const Case cases[] = {
      {"one key", "music-volume=40\n", [](SettingsRecord& s) { s.MusicVolume = 40; }},
      {"keeping the speed", "keep-speed=on\n", [](SettingsRecord& s) { s.KeepSpeedOnSlowMachine = 1; }},
      {"spaces, CR LF, comments, blank lines",
       "  # a note\r\n\r\n  window = 0.625 \r\nfullscreen=on\r\n",
       [](SettingsRecord& s) { s.WindowSize = WindowScaleSmall; s.FullScreen = 1; }},
      {"volumes clamped", "music-volume=250\neffect-volume=-7\n",
       [](SettingsRecord& s) { s.MusicVolume = 100; s.EffectVolume = 0; }},
      {"a number with more digits than any int", "music-volume=99999999999999999999999\n",
       [](SettingsRecord& s) { s.MusicVolume = 100; }},
      {"a free window's size clamped to its bounds", "free-window=12x999999\n",
       [](SettingsRecord& s) { s.FreeWindowWidth = kFreeWindowMin; s.FreeWindowHeight = kFreeWindowMax; }},
      {"unknown keys and lines without = ignored", "language=en\nframe-skip=on\njust words\n",
       [](SettingsRecord&) {}},
      {"values that cannot be read leave the setting",
       "window=2.0\nfullscreen=yes\nmusic-volume=loud\neffect-volume=5O\nbomb-picture=4\n"
       "frame-rate=\nrenderer=GPU\nfree-window=800\nkeep-speed=1\nlang=EN\n",
       [](SettingsRecord&) {}},
      {"the language", "lang=en\n", [](SettingsRecord& s) { s.Language = 1; }},
      {"the last of a repeated key wins", "bomb-picture=2\nbomb-picture=3\n",
       [](SettingsRecord& s) { s.BombArtVariant = 2; }},
      {"a later version's file: the keys known are read", "renderer=software\nshaders=on\n",
       [](SettingsRecord& s) { s.Renderer = RendererSoftware; }, "mirubane-settings 7\n"},
  };
  for (const Case& c : cases) {
    SettingsRecord read, expected;
    c.expect(expected);
    // Every case must read successfully, whatever its unknown or unreadable keys, because only the
    // header and the text as a whole decide failure.
    EXPECT_TRUE(ReadSettingsText(c.header + c.body, read)) << c.what;
    ExpectSameSettings(read, expected);
  }
}

TEST(SettingsText, AFileThatIsNoSettingsFileChangesNothing) {
  const std::string body = "music-volume=10\n";
  const std::string cases[] = {
      "",
      "\n\n",
      body,                                         // no header
      "# mirubane-settings 1\n" + body,             // the header only as a comment
      "mirubane-settings\n" + body,                 // no version
      "mirubane-settings x\n" + body,               // a version that is no number
      "mirubane-settings-1\n" + body,
      "Mirubane-settings 1\n" + body,
      "mirubane-settings 1\n" + body + std::string(1, '\0'),        // a zero byte
      kHeader + body + std::string(kSettingsTextLimit, '#'),        // longer than any such file
      "\x89PNG\r\n\x1a\n" + body,
  };
  for (const std::string& text : cases) {
    // Starting from Unusual makes any partial write visible: a false return must leave every field
    // unchanged, even though the body's music-volume=10 would otherwise alter one.
    SettingsRecord read = Unusual();
    // The first 40 bytes are enough to tell the cases apart and keep the message short for the
    // long one.
    EXPECT_FALSE(ReadSettingsText(text, read)) << text.substr(0, 40);
    ExpectSameSettings(read, Unusual());
  }
}

TEST(SettingsText, AByteOrderMarkBeforeTheHeaderIsAccepted) {
  SettingsRecord read;
  // The byte order mark is skipped before the header is matched, and frame-rate=hidden then reads
  // as ShowFrameRate 0.
  ASSERT_TRUE(ReadSettingsText("\xEF\xBB\xBFmirubane-settings 1\nframe-rate=hidden\n", read));
  EXPECT_EQ(read.ShowFrameRate, 0);
}

// Files as the game writes them: each reads as the settings it was written from, and writing those
// settings gives the same bytes again.
TEST(SettingsText, WrittenFilesReadBackAndWriteTheSameBytes) {
  // The comment line the game writes after the header. Reading must skip it, and writing must
  // reproduce it byte for byte.
  const std::string comment =
      "# Mirubane's settings, written when its settings screen closes. See docs/settings.md.\n";
  struct Case {
    const char* what;
    std::string body;
    void (*settings)(SettingsRecord&);  // the defaults as the file gives them
  };
  // Each body lists every key in the same fixed order, and the byte comparison below holds only if
  // WriteSettingsText uses that order.
  const Case cases[] = {
      {"the defaults",
       "window=1.0\nfree-window=1024x768\nfullscreen=off\nmusic-volume=100\neffect-volume=100\n"
       "bomb-picture=1\nframe-rate=shown\nrenderer=auto\nlang=ja\nkeep-speed=off\n",
       [](SettingsRecord&) {}},
      {"a free window, the music lower, the second picture",
       "window=free\nfree-window=1200x600\nfullscreen=off\nmusic-volume=70\neffect-volume=100\n"
       "bomb-picture=2\nframe-rate=shown\nrenderer=auto\nlang=ja\nkeep-speed=off\n",
       [](SettingsRecord& s) {
         s.WindowSize = WindowFree;
         s.FreeWindowWidth = 1200;
         s.FreeWindowHeight = 600;
         s.MusicVolume = 70;
         // bomb-picture=2 in the file is variant 1 in the record.
         s.BombArtVariant = 1;
       }},
      {"every setting off its default",
       "window=0.78125\nfree-window=16384x320\nfullscreen=on\nmusic-volume=0\neffect-volume=35\n"
       "bomb-picture=3\nframe-rate=hidden\nrenderer=accelerated\nlang=en\nkeep-speed=on\n",
       [](SettingsRecord& s) {
         // 0.78125 in the file is the medium scale, and the free window written as 16384x320 is
         // the pair kFreeWindowMax and kFreeWindowMin.
         s.WindowSize = WindowScaleMedium;
         s.FreeWindowWidth = kFreeWindowMax;
         s.FreeWindowHeight = kFreeWindowMin;
         s.FullScreen = 1;
         s.MusicVolume = 0;
         s.EffectVolume = 35;
         s.BombArtVariant = 2;
         s.ShowFrameRate = 0;
         s.Renderer = RendererAccelerated;
         s.Language = 1;
         s.KeepSpeedOnSlowMachine = 1;
       }},
      {"the smallest window, the software renderer",
       "window=0.625\nfree-window=640x480\nfullscreen=on\nmusic-volume=10\neffect-volume=90\n"
       "bomb-picture=1\nframe-rate=shown\nrenderer=software\nlang=ja\nkeep-speed=off\n",
       [](SettingsRecord& s) {
         // 0.625 in the file is the small scale.
         s.WindowSize = WindowScaleSmall;
         s.FreeWindowWidth = 640;
         s.FreeWindowHeight = 480;
         s.FullScreen = 1;
         s.MusicVolume = 10;
         s.EffectVolume = 90;
         s.Renderer = RendererSoftware;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = kHeader + comment + c.body;
    SettingsRecord expected;
    c.settings(expected);
    // Read over two settings that differ in every field, so that a key not read shows.
    for (const SettingsRecord& before : {SettingsRecord{}, Unusual()}) {
      SettingsRecord read = before;
      ASSERT_TRUE(ReadSettingsText(file, read));
      ExpectSameSettings(read, expected);
    }
    // Writing the expected record must give back the whole file, header and comment included, so
    // for these files writing is the exact inverse of reading.
    EXPECT_EQ(WriteSettingsText(expected), file);
  }
}

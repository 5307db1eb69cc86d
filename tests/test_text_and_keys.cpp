// CP932 text conversion and the kit's key codes.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/host.h"
#include "platform/key_map.h"
#include "platform/kit.h"

TEST(Cp932, ConvertsJapaneseBothWays) {
  // "ミルバーネ" in Shift-JIS.
  const char sjis[] = "\x83\x7e\x83\x8b\x83\x6f\x81\x5b\x83\x6c";
  EXPECT_EQ(Cp932ToUtf8(sjis), "ミルバーネ");
  EXPECT_EQ(Utf8ToCp932("ミルバーネ"), sjis);
  EXPECT_EQ(Cp932ToUtf8("NowLoading..."), "NowLoading...");
  // CP932 extensions beyond plain Shift-JIS: the circled digit one (0x8740).
  EXPECT_EQ(Cp932ToUtf8("\x87\x40"), "①");
}

TEST(Cp932, DamagedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(Cp932ToUtf8("A\x83"), "A\xEF\xBF\xBD");          // lead byte cut off at the end
  EXPECT_EQ(Cp932ToUtf8("\xFF" "B"), "\xEF\xBF\xBD" "B");    // never a valid byte
  EXPECT_EQ(Utf8ToCp932("a😀b").front(), 'a');              // no CP932 form: replaced, not lost
  EXPECT_EQ(Utf8ToCp932("a😀b").back(), 'b');
  EXPECT_EQ(Cp932ToUtf8(nullptr), "");
}

TEST(Cp932, IntoABufferTheTextIsCutAtAWholeCharacter) {
  const std::string sjis = Utf8ToCp932("ミルバーネ");  // five characters of three UTF-8 bytes
  char out[32];
  EXPECT_EQ(Cp932ToUtf8(sjis.c_str(), out, sizeof out), 15u);
  EXPECT_STREQ(out, "ミルバーネ");
  char small[9];  // room for eight bytes: two whole characters
  EXPECT_EQ(Cp932ToUtf8(sjis.c_str(), small, sizeof small), 6u);
  EXPECT_STREQ(small, "ミル");
  EXPECT_EQ(Cp932ToUtf8("A\x83", out, sizeof out), 4u);  // damaged bytes as in the string form
  EXPECT_STREQ(out, "A\xEF\xBF\xBD");
  EXPECT_EQ(Cp932ToUtf8(nullptr, out, sizeof out), 0u);
  EXPECT_STREQ(out, "");
}

TEST(KeyMap, ScancodesMapToTheKitsKeyCodes) {
  struct Case {
    SDL_Scancode scancode;
    int kitKey;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_Q, 0x10},    {SDL_SCANCODE_RETURN, 0x1C},
      {SDL_SCANCODE_Z, 0x2C},      {SDL_SCANCODE_X, 0x2D},    {SDL_SCANCODE_C, 0x2E},
      {SDL_SCANCODE_V, 0x2F},      {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_F5, 0x3F},
      {SDL_SCANCODE_UP, 0xC8},     {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD},
      {SDL_SCANCODE_DOWN, 0xD0},   {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_RSHIFT, 0x36},
      {SDL_SCANCODE_LCTRL, 0x1D},  {SDL_SCANCODE_A, 0x1E},    {SDL_SCANCODE_1, 0x02},
  };
  for (const Case& c : cases) EXPECT_EQ(KitKeyFromScancode(c.scancode), c.kitKey) << c.scancode;
  EXPECT_EQ(KitKeyFromScancode(SDL_SCANCODE_APPLICATION), 0);
}

TEST(KeyMap, ScriptNamesAreCaseInsensitiveAndUnknownNamesFail) {
  EXPECT_EQ(KitKeyFromName("Z"), KeyZ);
  EXPECT_EQ(KitKeyFromName("return"), KeyReturn);
  EXPECT_EQ(KitKeyFromName("F5"), KeyF5);
  EXPECT_EQ(KitKeyFromName("LSHIFT"), KeyLShift);
  EXPECT_EQ(KitKeyFromName("ESCAPE"), KeyEscape);
  EXPECT_EQ(KitKeyFromName("NOSUCHKEY"), -1);
  EXPECT_EQ(KitKeyFromName(""), -1);
}

TEST(Cp932, TextDrawsAreTracedInUtf8) {
  HostOptions options;
  options.headless = true;
  options.noDraw = true;
  HostConfigure(options);
  std::vector<TraceDraw> drawn;
  HostSetFrameEnd([](const FrameRecord& f, void* user) {
    *static_cast<std::vector<TraceDraw>*>(user) = f.draws;
  }, &drawn);
  GfxClear();
  GfxDrawText(20, 748, Utf8ToCp932("セーブ完了").c_str(), GfxColour(0, 0, 255), 0);
  GfxDrawTextF(50, 466, GfxColour(255, 255, 255), "%s %d", Utf8ToCp932("クエストNo").c_str(), 7);
  HostFlushFrame();
  HostSetFrameEnd(nullptr, nullptr);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, "セーブ完了");
  EXPECT_EQ(drawn[0].x, 20);
  EXPECT_EQ(drawn[1].text, "クエストNo 7");
}

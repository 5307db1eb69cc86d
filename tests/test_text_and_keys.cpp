// CP932 text conversion, the kit's key codes, and key taps shorter than a pass.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support_host.h"
#include "language/cp932.h"
#include "platform/host.h"
#include "platform/key_map.h"
#include "platform/kit.h"
#include "platform/platform_state.h"
#include "support_play.h"
#include "support_screens.h"

namespace {

// A key pressed and let go again before the pass's poll.
std::string Tap(int frame, const char* key) {
  const std::string f = std::to_string(frame);
  return f + " key " + key + " down\n" + f + " key " + key + " up\n";
}

}  // namespace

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

// In the window: SDL's key and mouse button events reach the kit between two polls.
TEST(KeyTaps, AKeyEventBetweenTwoPollsCountsOnTheNextPoll) {
  HostOptions window;  // not headless: the keys come from SDL's events and keyboard state
  HostConfigure(window);
  InputInit();
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.scancode = SDL_SCANCODE_Z;
  SDL_Event repeat = down;
  repeat.key.repeat = 1;
  unsigned char keys[256];

  InputHandleEvent(down);  // and up again before the poll: the keyboard state shows it up
  EXPECT_EQ(InKeyDown(KeyZ), 0);  // a pass sees it from its poll on
  InReadKeys(keys);
  EXPECT_EQ(keys[KeyZ], 1);
  EXPECT_EQ(InKeyDown(KeyZ), 1);  // the whole pass long
  EXPECT_EQ(keys[KeyX], 0);
  InReadKeys(keys);
  EXPECT_EQ(keys[KeyZ], 0);  // one pass only
  EXPECT_EQ(InKeyDown(KeyZ), 0);

  InputHandleEvent(repeat);  // the system's key repeat is no new press
  InReadKeys(keys);
  EXPECT_EQ(keys[KeyZ], 0);

  // A click quicker than a pass likewise: the mouse state shows the button up again.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  InputHandleEvent(click);
  EXPECT_EQ(InMouseButtons(), 0);
  KitPassInput devices;
  InReadDevices(&devices);
  EXPECT_EQ(devices.buttons, 2) << "a replay records it for the pass that sees it";
  InReadKeys(keys);
  EXPECT_EQ(InMouseButtons(), 2);
  EXPECT_EQ(InMouseButtons(), 2);
  InReadKeys(keys);
  EXPECT_EQ(InMouseButtons(), 0);
  HostConfigure(HostOptions{});
}

// Headless: a script's down and up on the same pass is such a tap, and each scene sees it.
TEST(KeyTaps, ATapWithinOnePassIsAPressInEveryScene) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    std::function<void(const Json& dump)> check;
  };
  const int menu = kMenuIdle, select = kStageSelectIdle, play = kFirstPlayFrame;
  const Case cases[] = {
      {"Down in the main menu", {}, ToMenu() + Tap(menu, "DOWN"),
       [](const Json& d) { EXPECT_EQ(d["menu"]["MenuCursor"].Int(), 1); }},
      {"Right in the stage select (read while held)", {}, ToStageSelect() + Tap(select, "RIGHT"),
       [](const Json& d) { EXPECT_EQ(d["shell"]["StageIndex"].Int(), 1); }},
      {"Z in a play", {"--play", "0"}, "0 key C down\n0 mouse 400 700\n" + Tap(play, "Z"),
       [](const Json& d) { EXPECT_EQ(d["play"]["BallsOnScreen"].Int(), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--nodraw"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    GameRun run = RunGameDumpOnly(MakeGameFolder(), select + 40, c.script, args);
    ASSERT_EQ(run.exitStatus, 0);
    c.check(run.dump);
    EXPECT_EQ(run.dump["shell"]["KeyHoldFrames"][KeyZ].Int(), 0);
  }
}

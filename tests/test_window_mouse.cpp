// The mouse in game coordinates through the letterbox, in a real (SDL dummy driver) window of
// each shape: the picture fills the window's width or height, centred, and a position outside it
// is clamped to the screen's edge.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "support_host.h"
#include "platform/host.h"
#include "platform/kit.h"

namespace {

// A window on SDL's dummy video driver, as the windowed game opens it.
class DummyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named in the environment: the game takes a display-less driver only when asked for by name.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    HostConfigure(HostOptions{});  // not headless: the window's own path
    GfxSetWindowScale(1.0f, -1.0f);
    ASSERT_EQ(PlatformInit(), 0);
  }
  void TearDown() override {
    PlatformShutdown();
    unsetenv("SDL_VIDEODRIVER");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }

  // The game position of a mouse moved to (x, y) of the window.
  static std::pair<int, int> MouseAt(int x, int y) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    PumpMessages();
    std::pair<int, int> game;
    InMousePos(&game.first, &game.second);
    return game;
  }
};

}  // namespace

TEST_F(DummyWindow, TheMouseMapsThroughTheLetterboxOfEveryWindowShape) {
  struct Case {
    const char* what;
    int width, height;  // 0: the scale 0.625
    int x, y, gameX, gameY;
  };
  const Case cases[] = {
      {"1024 x 768, the centre", 1024, 768, 512, 384, 512, 384},
      {"640 x 480 (0.625)", 0, 0, 320, 240, 512, 384},
      {"640 x 480, a corner", 0, 0, 639, 479, 1022, 766},
      {"wide: bars left and right, the centre", 1200, 600, 600, 300, 512, 384},
      {"wide: the picture's left edge", 1200, 600, 200, 300, 0, 384},
      {"wide: a point inside", 1200, 600, 575, 475, 480, 608},
      {"wide: left of the picture, clamped", 1200, 600, 100, 300, 0, 384},
      {"wide: right of it, clamped", 1200, 600, 1150, 599, 1023, 766},
      {"tall: bars above and below, the top edge", 1024, 1000, 512, 116, 512, 0},
      {"tall: a point inside", 1024, 1000, 100, 500, 100, 384},
      {"tall: above the picture, clamped", 1024, 1000, 512, 50, 512, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.width == 0)
      GfxSetWindowScale(0.625f, -1.0f);
    else
      GfxSetWindowFree(c.width, c.height);
    PumpMessages();
    const std::pair<int, int> game = MouseAt(c.x, c.y);
    EXPECT_EQ(game.first, c.gameX);
    EXPECT_EQ(game.second, c.gameY);
  }
}

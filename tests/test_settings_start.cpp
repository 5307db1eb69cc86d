// The settings at start-up, in-process: the command line's options win over the settings file for
// the run, and --mute silences the kit without touching the volumes the file keeps.
#include <gtest/gtest.h>

#include <filesystem>

#include "support_host.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "settings/settings_apply.h"
#include "settings/settings_record.h"
#include "shell/game_main.h"
#include "support_run.h"

// Each case writes the same settings file (window 0.625, full screen on, music at 40), starts the
// game with the case's overrides, and then checks two things: the settings record the game keeps,
// and what the host's kit was given.
TEST(SettingsStart, TheCommandLineWinsOverTheFileForTheRun) {
  struct Case {
    const char* what;
    SettingsOverrides options;
    // The cases fill the overrides in field order: --windowed puts 0 in the first field and --mute
    // puts 1 in the third, while -1 in the first field leaves the file's full-screen choice
    // standing.
    int windowSize, fullScreen, width, height;
    bool free;
    int kitMusic;
  };
  const Case cases[] = {
      {"no options: the file", {}, 2, 1, 640, 480, false, 40},
      {"--windowed", {0, 0, 0}, 2, 0, 640, 480, false, 40},
      {"--window-scale 0.78125: the screen's second size", {-1, 0.78125f, 0}, 1, 1, 800, 600,
       false, 40},
      {"--window-scale 1.5: a free window of that size", {-1, 1.5f, 0}, 3, 1, 1536, 1152, true, 40},
      {"--mute: silent, the volumes kept", {-1, 0, 1}, 2, 1, 640, 480, false, 0},
  };
  const std::filesystem::path start = std::filesystem::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = MakeGameFolder(false);
    WriteWholeFile(folder + "/Settings.txt",
                   "mirubane-settings 1\nwindow=0.625\nfullscreen=on\nmusic-volume=40\n");
    std::filesystem::current_path(folder);
    HostOptions host;
    host.headless = true;
    host.noDraw = true;
    HostConfigure(host);
    CommandLineSettings = c.options;
    ASSERT_EQ(GameStartUp(), 0);
    const HostKitSettings kit = HostGetKitSettings();
    EXPECT_EQ(Settings.WindowSize, c.windowSize);
    EXPECT_EQ(Settings.FullScreen, c.fullScreen);
    // Music stays at 40 in every case, the muted one included, because the override changes only
    // what the kit receives and the record keeps the file's volume.
    EXPECT_EQ(Settings.MusicVolume, 40);
    EXPECT_EQ(kit.windowFree, c.free);
    EXPECT_EQ(kit.windowWidth, c.width);
    EXPECT_EQ(kit.windowHeight, c.height);
    EXPECT_EQ(kit.fullScreen, c.fullScreen == 1);
    EXPECT_EQ(kit.musicVolume, c.kitMusic);
    // The file gives no effect volume, so the kit gets the default of 100 unless the case mutes
    // it.
    EXPECT_EQ(kit.effectVolume, c.kitMusic == 0 ? 0 : 100);
    // Shutting down, clearing the overrides and going back to the starting folder keep one case's
    // start-up from carrying into the next.
    PlatformShutdown();
    CommandLineSettings = SettingsOverrides{};
    std::filesystem::current_path(start);
  }
}

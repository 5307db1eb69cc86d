// The player's settings: the window, the volumes, the bomb picture and the frame-rate read-out.
// They are kept in the settings file beside the save (settings_text.h tells its format); the save
// record's display fields (WindowSize, FullScreen, BombArtVariant) give those three where the file
// says nothing. docs/settings.md tells which source wins and why.
#pragma once

// The window's size: the save record's three scales, or a window the player resizes freely.
enum WindowSizeChoice : int {
  WindowScaleFull = 0,    // 1.0: 1024 x 768
  WindowScaleMedium = 1,  // 0.78125: 800 x 600
  WindowScaleSmall = 2,   // 0.625: 640 x 480
  WindowFree = 3,         // resizable, the picture letterboxed; FreeWindowWidth x FreeWindowHeight
};
constexpr int kWindowSizeChoices = 4;

// How the window draws, passed to the platform before the window opens.
enum RendererChoice : int { RendererAuto = 0, RendererSoftware = 1, RendererAccelerated = 2 };

constexpr int kVolumeStep = 10;  // percent
constexpr int kBombArtVariants = 3;
// Bounds of a free window's size, so that a damaged file cannot ask for a useless window.
constexpr int kFreeWindowMin = 320, kFreeWindowMax = 16384;

// Lifetime: the whole run. LoadSettings fills the settings at start-up; the settings screen and
// the command line change them; the settings file is written from them when the settings screen
// closes. Reset with `Settings = SettingsRecord{};` (the defaults: the game as it was before there
// were settings).
struct SettingsRecord {
  int WindowSize = WindowScaleFull;
  int FreeWindowWidth = 1024, FreeWindowHeight = 768;
  int FullScreen = 0;
  int MusicVolume = 100;  // percent, 0..100
  int EffectVolume = 100;
  int BombArtVariant = 0;  // 0, 1, 2: the save record's variants (2 stands for every other value)
  int ShowFrameRate = 1;
  int Renderer = RendererAuto;
  int Language = 0;  // a LanguageChoice: 0 Japanese, 1 English
  // Settings planned for later go here, each with its key in settings_text.cpp and its row on the
  // settings screen (settings_rows.cpp): keeping the game's speed on a slow machine.

  // The settings screen, not written to the file.
  int SettingsCursor = 0;                // the row selected
  int SettingsReturnScene = 0;           // the scene the screen goes back to (SceneMainMenu)
};

extern SettingsRecord Settings;

// The scale of a window-size choice (0 for the free window).
float WindowScaleOf(int windowSize);

// The player's settings, each with its row in settings_rows.cpp: its key in the settings file
// beside the save (settings_text.h tells the file's format) and its row on the settings screen. The
// save record's display fields (WindowSize, FullScreen, BombArtVariant) give those three where the
// file says nothing. docs/settings.md tells which source wins and why.
#pragma once

#include "platform/kit.h"  // RendererSetting

// The window's size: the save record's three scales, or a window the player resizes freely.
enum WindowSizeChoice : int {
  WindowScaleFull = 0,    // 1.0: 1024 x 768
  WindowScaleMedium = 1,  // 0.78125: 800 x 600
  WindowScaleSmall = 2,   // 0.625: 640 x 480
  WindowFree = 3,         // resizable, the picture letterboxed; FreeWindowWidth x FreeWindowHeight
};
constexpr int kWindowSizeChoices = 4;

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
  int Renderer = RendererAuto;  // how the window draws, given to GfxSetRenderer before it opens
  int Language = 0;  // a LanguageChoice: 0 Japanese, 1 English
  // "Keep the game's speed on a slow machine": 1 skips drawing on the passes after a late one
  // (frame_loop.cpp); 0 slows the game down instead, as it always did.
  int KeepSpeedOnSlowMachine = 0;

  // The settings screen, not written to the file.
  int SettingsCursor = 0;                // the row selected
  int SettingsFirstRow = 0;              // the row shown at the top when they outgrow the panel
  int SettingsReturnScene = 0;           // the scene the screen goes back to (SceneMainMenu)
};

extern SettingsRecord Settings;

// The scale of a window-size choice (0 for the free window).
float WindowScaleOf(int windowSize);

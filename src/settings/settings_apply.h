// The settings put to work: read at start-up, handed to the platform before the window opens,
// and applied again at once whenever the settings screen changes one.
#pragma once

// What the command line says for this run (main_window.cpp): it wins over the settings file and
// the save record, and changes the settings in effect (the settings screen shows them).
// Lifetime: the whole run. The program's configuration, not game state: ResetGameState leaves it
// alone.
struct SettingsOverrides {
  int FullScreen = -1;    // -1: as the settings say; 0 windowed; 1 full screen
  float WindowScale = 0;  // 0: as the settings say; else the window's scale (0.3125..4)
  int Mute = 0;           // 1: nothing is heard this run, whatever the volumes say
  int KeepSpeed = -1;     // -1: as the settings say; else KeepSpeedOnSlowMachine for this run
  int Language = -1;      // -1: as the settings say; else a LanguageChoice
};
extern SettingsOverrides CommandLineSettings;

// Start-up, after the save file: the save record's display fields, then the settings file over
// them (it wins where it names a setting), then the command line over both.
void LoadSettings();
// The window's size and full screen.
void ApplyWindowSettings();
void ApplyVolumes();

// A change on the settings screen, applied at once (the rows' `apply`, settings_rows.cpp). The
// display settings also go into the save record's fields, so that the next progress save carries
// them (a free window has no value there).
void ApplyWindowSizeChange();
void ApplyFullScreenChange();
// The bomb picture of the chosen variant, in place of the one loaded.
void ApplyBombArtChange();
// The texts and the worded pictures in the chosen language at once; the bomb picture is taken again
// in the new language's variant.
void ApplyLanguageChange();
// How the game changes its language while it runs (ChangeLanguage of the screens, which reads again
// texts kept above this layer); set at start-up, before the settings screen can change it.
void SetLanguageChanger(void (*change)(int language));
// Keeps the free window's size as the player left it; true when it changed.
bool RememberFreeWindowSize();
// Writes the settings file (when the settings screen closes); tells the player when it cannot.
void StoreSettings();

// The settings file "Settings.txt" in the player's folder (the current directory), beside the
// save. It is read at start-up and written, atomically, when the settings screen closes.
#pragma once

#include "settings/settings_record.h"

constexpr char kSettingsFileName[] = "Settings.txt";

// Reads the file over `settings` (settings_text.h). False, with `settings` untouched, when there
// is no file or it is not a settings file: a damaged or foreign file never stops the game.
bool ReadSettingsFile(SettingsRecord& settings);
// Writes the file beside the old one and renames it over it; false when it could not be written
// (the old file stays as it was).
bool WriteSettingsFile(const SettingsRecord& settings);

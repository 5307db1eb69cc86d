// The settings screen (SceneSettings): the rows of settings_rows.h, top to bottom, with the bomb
// picture's preview and the help of the selected row. Up and Down choose a row, Left and Right (Z
// and Return too) change it at once, X goes back to the screen it was opened from and writes the
// settings file. The music goes on throughout. When the rows outgrow the panel, it shows the
// window of them that holds the cursor, with a scroll bar beside them.
#pragma once

#include "language/language.h"

// The rows the panel has room for.
constexpr int kSettingsRowsShown = 8;
// Under the help of a volume while --mute silences the run.
extern const BilingualText kSettingsMutedNote;

// Opens the settings screen behind a fade, to go back to `returnScene` (the main menu or the stage
// select) when it closes.
void OpenSettings(int returnScene);
void SettingsFrame();

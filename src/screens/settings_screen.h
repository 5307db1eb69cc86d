// The settings screen (SceneSettings): the window's size, full screen, the music's and the
// effects' volumes, the bomb picture with a preview, and the frame-rate read-out. Up and Down
// choose a row, Left and Right (Z and Return too) change it at once, X goes back to the screen it
// was opened from and writes the settings file. The music goes on throughout.
#pragma once

// Opens the settings screen behind a fade, to go back to `returnScene` (the main menu or the stage
// select) when it closes.
void OpenSettings(int returnScene);
void SettingsFrame();

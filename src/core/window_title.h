// The window's title in the chosen language.
#pragma once

// "ミルバーネ Ver1.0.5", or its English form, as the window's title.
void SetGameWindowTitle();

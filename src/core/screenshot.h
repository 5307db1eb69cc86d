// F5: the current picture saved as a 1024 x 768 bitmap at a path chosen in a save dialog.
#pragma once

void SaveScreenshot();

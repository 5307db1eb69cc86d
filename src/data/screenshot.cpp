/*
 * Asks for a .bmp path in a save dialog and puts back the start directory. If the player confirms,
 * it passes the 1024 by 768 area and that path to GfxSaveScreen.
 */
#include "data/screenshot.h"

#include <string>

#include "data/file_dialog_state.h"
#include "platform/cp932.h"
#include "platform/kit.h"

void SaveScreenshot() {
  SetUpFileDialogState();
  static const std::string description = Utf8ToCp932("ビットマップ形式 {*.bmp}");
  const FileFilter filters[] = {{description.c_str(), "*.bmp"}};
  int confirmed =
      FileDialogSave(filters, 1, "bmp", FileDialogState.ScreenshotPath, kDialogPathSize);
  RestoreStartDirectory();
  if (confirmed) GfxSaveScreen(0, 0, 1024, 768, FileDialogState.ScreenshotPath, 0, 80, 1, -1);
}

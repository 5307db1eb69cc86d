/*
 * Saves the screen as a bitmap through a save dialog that offers the last screenshot path again.
 * The filter text is built once for each language in the game's code page.
 */
#include "core/screenshot.h"

#include <string>

#include "core/file_dialog_state.h"
#include "language/language.h"
#include "language/cp932.h"
#include "platform/kit.h"

void SaveScreenshot() {
  SetUpFileDialogState();
  // Static, so each description is converted only once; the filter then points into these strings.
  static const std::string descriptions[2] = {Utf8ToCp932("ビットマップ形式 {*.bmp}"),
                                              Utf8ToCp932("Bitmap pictures {*.bmp}")};
  const FileFilter filters[] = {{descriptions[EnglishChosen() ? 1 : 0].c_str(), "*.bmp"}};
  int confirmed =
      FileDialogSave(filters, 1, "bmp", FileDialogState.ScreenshotPath, kDialogPathSize);
  // Puts the directory back whether or not the player confirmed, since the dialog may have changed
  // it.
  RestoreStartDirectory();
  if (confirmed) GfxSaveScreen(0, 0, 1024, 768, FileDialogState.ScreenshotPath, 0, 80, 1, -1);
}

/*
 * Holds the one file-dialog record, gives it its defaults once on the first call, and puts back
 * the start directory after a dialog.
 */
#include "core/file_dialog_state.h"

#include <cstring>

#include "platform/kit.h"
#include "core/shell_state.h"

FileDialogStateRecord FileDialogState;

void SetUpFileDialogState() {
  // Later calls return at once, so the paths chosen in earlier dialogs stay and are offered again.
  if (FileDialogState.setUp) return;
  FileDialogState.setUp = true;
  // The custom filter holds a description and a pattern, each zero-terminated.
  static const char kInitialFilter[] = "Before files\0*.*";
  std::memcpy(FileDialogState.CustomFilter, kInitialFilter, sizeof kInitialFilter);
  FileDialogState.FilterIndex = 0;
  FileDialogState.DialogPath[0] = '\0';
  FileDialogState.ScreenshotPath[0] = '\0';
}

void RestoreStartDirectory() { SetCurrentDir(Shell.StartDirectory); }

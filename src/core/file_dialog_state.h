// The file-dialog state shared by the stage-file dialogs and the screenshot. Each kind of file
// remembers its own last path, which its next dialog offers again: a stage save offers the last
// stage file, never the last screenshot (whose name, confirmed, would get stage data written over
// the picture), and a screenshot offers the last screenshot's folder and name.
#pragma once

constexpr int kDialogPathSize = 260;
constexpr int kCustomFilterSize = 256;

// Lifetime: the whole run; set up on first use and never reset.
struct FileDialogStateRecord {
  bool setUp = false;
  char CustomFilter[kCustomFilterSize] = {};
  int FilterIndex = 0;
  char DialogPath[kDialogPathSize] = {};      // stage files: the editor's and the main menu's
  char ScreenshotPath[kDialogPathSize] = {};  // F5's bitmaps
  bool ChoseReplay = false;  // the main menu's open dialog ended on a replay file (DialogPath)
};

extern FileDialogStateRecord FileDialogState;

// Sets the shared state up on its first use.
void SetUpFileDialogState();
// Puts the current directory back to the one the program started in.
void RestoreStartDirectory();

// The file-dialog state shared by the stage-file dialogs and the screenshot: the last chosen path
// is offered again by the next dialog of any kind.
#pragma once

constexpr int kDialogPathSize = 260;
constexpr int kCustomFilterSize = 256;

// Lifetime: the whole run; set up on first use and never reset.
struct FileDialogStateRecord {
  bool setUp = false;
  char CustomFilter[kCustomFilterSize] = {};
  int FilterIndex = 0;
  char DialogPath[kDialogPathSize] = {};
  bool ChoseReplay = false;  // the main menu's open dialog ended on a replay file (DialogPath)
};

extern FileDialogStateRecord FileDialogState;

// Sets the shared state up on its first use.
void SetUpFileDialogState();
// Puts the current directory back to the one the program started in.
void RestoreStartDirectory();

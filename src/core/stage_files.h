// Moving StageRecord between memory and stage files: the editor's and the main menu's dialogs, and
// the load of a built-in stage by StageIndex.
#pragma once

#include "data/stage_record.h"

// Mode 0 saves StageRecord through the save dialog, mode 1 opens a stage file into it through the
// open dialog (for the main menu while Shell.FilePlayFlag is 1, else for the editor: see
// StageMarkAccepted in data/stage_marks.h for the marks each accepts); other modes do nothing.
// True when a file was written, or read and accepted. A file that cannot be read or written, or
// that the caller does not accept, is told in a message box and changes nothing: the stage in
// memory stays as it was. A cancelled dialog changes nothing either.
bool StageFileDialog(int mode);
// Reads the built-in stage named by Shell.StageIndex; a missing, short or unmarked file sets
// Shell.Scene to SceneError (a damaged game, not a player's choice).
void LoadBuiltInStage();

enum class StageFileRead { Read, CannotRead, TooShort };
// Reads a whole stage file into `stage`, which is left untouched unless the result is Read:
// CannotRead when the file cannot be opened or is not a regular file, TooShort when it is shorter
// than a stage record.
StageFileRead ReadStageFile(const char* path, StageRecordLayout& stage);

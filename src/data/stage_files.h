// Moving StageRecord between memory and stage files: the editor's and the main menu's dialogs, and
// the load of a built-in stage by StageIndex.
#pragma once

#include "data/stage_record.h"

// Mode 0 saves StageRecord through the save dialog, mode 1 opens a stage file into it through the
// open dialog; other modes do nothing. An open that ends on an unreadable or rejected file sends
// the program to the error screen (StageMarkAccepted in data/stage_marks.h: which marks count).
void StageFileDialog(int mode);
// Reads the built-in stage named by Shell.StageIndex; a missing, short or unmarked file sets
// Shell.Scene to SceneError.
void LoadBuiltInStage();

// Reads a whole stage file into `stage`; false (and `stage` untouched) when the file cannot be
// opened, is not a regular file or is shorter than a stage record.
bool ReadStageFile(const char* path, StageRecordLayout& stage);

// Reading the stage a play starts from.
#pragma once

#include <cstdint>

// Reads the stage file at `path` into StageRecord when it holds at least the record's 2212 bytes
// and its last word is `mark`; otherwise returns false and leaves StageRecord unchanged.
bool ReadStageFile(const char* path, int32_t mark);
// Reads the built-in stage of StageIndex (0..49, 500..549) into StageRecord; a file that is
// missing, short or without the built-in mark sends the program to the error screen.
void LoadStageForPlay();

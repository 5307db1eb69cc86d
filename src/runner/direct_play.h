// A play that mirubane-run starts right after start-up, skipping the logo intro, the way the
// stage select (a built-in or quest stage) or the main menu (a player's stage file) starts one.
#pragma once

#include <string>

#include "data/stage_record.h"

struct DirectPlay {
  enum Kind { None, BuiltIn, File };
  Kind kind = None;
  int stageIndex = 0;         // BuiltIn: 0..49 or 500..549
  StageRecordLayout stage{};  // File: the stage read from the file
};

// Whether `stageIndex` names a built-in stage (0..49) or a quest stage (500..549).
bool IsPlayableStageIndex(int stageIndex);
// Reads a player's stage file (the user mark required) into `play`; false with a message.
bool PrepareFilePlay(const char* path, DirectPlay& play, std::string& error);
// After start-up: sets the stage index, the file-play flag and copies, and asks for the fade to
// the play scene with the stage's music. The logo intro, current at start-up, only runs behind
// the fade-out.
void StartDirectPlay(const DirectPlay& play);

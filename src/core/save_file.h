// The save file "SaveData.dat" in the current directory: loading it at start-up and writing it
// from the main menu, with the message boxes that tell the player how it went.
#pragma once

#include <cstddef>
#include <cstdint>

// Fills SaveRecord from "SaveData.dat" (in the current directory) or from the defaults, telling the
// player about a missing, damaged or foreign file.
void LoadSaveFile();
// Writes SaveRecord to "SaveData.dat" with fresh check words and tells the player how it went. On
// any failure the old file stays as it was and an error box replaces the confirmation.
void WriteSaveFile();
// The caption (UTF-8, in the chosen language) of the box that confirms a save.
const char* SavedCaption();
// What LoadSaveFile does once it has read `count` bytes of the file: fills the record, then runs the
// version and check-word tests with their message boxes. Fewer bytes than the whole record fail the
// check.
void LoadSaveBytes(const uint8_t* bytes, size_t count);
// Whether `count` bytes read from a save file would load as they are: a whole record of this
// version whose check words match. Reads no global state.
bool SaveBytesPassChecks(const uint8_t* bytes, size_t count);


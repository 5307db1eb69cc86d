// The player's progress: one record of 3648 little-endian 32-bit integers that is also the file
// "SaveData.dat". Every subsystem reads and writes its fields in place.
#pragma once

#include <cstddef>
#include <cstdint>

// Lifetime: the whole run. Zero at start, filled once by LoadSaveFile, written only by
// WriteSaveFile. Field order and sizes are the file format: do not reorder.
struct SaveRecordLayout {
  int32_t BlockUnlocked[300];     // 1 = the editor's palette offers the kind
  int32_t Lives;
  int32_t BallStock;              // protected by BallStockCheck
  int32_t Level;                  // protected by LevelCheck
  int32_t Experience;             // protected by ExperienceCheck
  int32_t BestScore[1001];        // by StageIndex 0..999; 1000 = stage-file plays
  int32_t TopScore;
  int32_t SaveVersion;            // 0; -9999 = the program's request to end
  int32_t Initialised;
  int32_t StageOpen[1000];
  int32_t Bombs;
  int32_t QuestsOpen;             // protected by QuestsOpenCheck
  int32_t ActiveQuest;            // read with QuestClears as one array indexed by quest number
  int32_t QuestClears[1000];
  int32_t BrokenByKind[300];
  int32_t SpareLives;
  int32_t QuestStageCleared;
  int32_t WindowSize;             // 0 = 1.0, 1 = 0.78125, 2 = 0.625
  int32_t FullScreen;
  int32_t BombArtVariant;
  int32_t Reserved[27];
  int32_t CheckOffset;
  int32_t BallStockCheck;
  int32_t ExperienceCheck;
  int32_t LevelCheck;
  int32_t QuestsOpenCheck;
};
static_assert(sizeof(SaveRecordLayout) == 14592, "the save record is 3648 32-bit integers");

constexpr int kSaveRecordWords = 3648;
constexpr int kSaveVersionEndRequest = -9999;

extern SaveRecordLayout SaveRecord;

// Gives the record its defaults unless Initialised is nonzero.
void ApplySaveDefaults();
// The record as the file's bytes (little-endian words) and back. A short buffer fills only the
// leading part of the record.
void SaveRecordFromBytes(const uint8_t* bytes, size_t count);
void SaveRecordToBytes(uint8_t* bytes);

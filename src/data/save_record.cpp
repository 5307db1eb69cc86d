#include "data/save_record.h"

#include <algorithm>

#include "data/little_endian.h"

SaveRecordLayout SaveRecord;

namespace {

int32_t* Words() { return reinterpret_cast<int32_t*>(&SaveRecord); }

}  // namespace

void SaveRecordFromBytes(const uint8_t* bytes, size_t count) {
  int32_t* words = Words();
  size_t whole = std::min(count / 4, static_cast<size_t>(kSaveRecordWords));
  for (size_t i = 0; i < whole; ++i) words[i] = ReadLe32(bytes + 4 * i);
  // A trailing partial word overwrites only its leading bytes, as a raw read would.
  if (whole < kSaveRecordWords && count % 4 != 0) {
    uint8_t word[4];
    WriteLe32(word, words[whole]);
    for (size_t b = 0; b < count % 4; ++b) word[b] = bytes[4 * whole + b];
    words[whole] = ReadLe32(word);
  }
}

void SaveRecordToBytes(uint8_t* bytes) {
  const int32_t* words = Words();
  for (int i = 0; i < kSaveRecordWords; ++i) WriteLe32(bytes + 4 * i, words[i]);
}

void ApplySaveDefaults() {
  SaveRecordLayout& s = SaveRecord;
  if (s.Initialised != 0) return;
  for (int k = 0; k < 300; ++k) {
    s.BrokenByKind[k] = 0;
    s.BlockUnlocked[k] = k < 20 ? 1 : 0;
  }
  s.Lives = 5;
  s.BallStock = 20;
  s.Level = 1;
  s.Experience = 0;
  for (int32_t& best : s.BestScore) best = 0;
  s.TopScore = 0;
  // The loader's request to end (a save of another version) survives the defaults: a record that
  // is reset afterwards, at load or at start-up, must still end the program.
  if (s.SaveVersion != kSaveVersionEndRequest) s.SaveVersion = 0;
  s.Initialised = 1;
  for (int i = 0; i < 1000; ++i) {
    s.StageOpen[i] = 0;
    s.QuestClears[i] = 0;
  }
  s.StageOpen[0] = 1;
  s.Bombs = 4;
  s.QuestsOpen = 2;
  s.ActiveQuest = 0;
  s.SpareLives = 0;
  s.QuestStageCleared = 0;
}


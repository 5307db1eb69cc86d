// mirubane-run --check-saves: after every pass in which the game told the player that the save
// was written, the runner reads "SaveData.dat" back and tests it as the next start would (its
// length and check words). Two runners saving into one folder (--share-folder) show this way
// that every save reported as written left a sound file in place.
#pragma once

void CheckSavesAfterEachPass();
// In the input hook, and once after the run: the saves confirmed since the last call.
void CheckConfirmedSaves();
bool CheckingSaves();
struct SaveCheckCounts {
  int saves = 0;  // saves confirmed to the player
  int sound = 0;  // of them, those after which the file read back whole with its check words
};
SaveCheckCounts SaveChecksCounted();

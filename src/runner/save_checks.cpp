/*
 * Counts, for --check-saves, the saves the host logged as confirmed in message boxes, and how many
 * of those left a file that passes the save checks. One run-long record holds the switch, how far
 * into the host's box log it has read, and both counts.
 */
#include "runner/save_checks.h"

#include <cstdint>
#include <cstring>

#include "core/save_file.h"
#include "data/raw_file.h"
#include "data/save_record.h"
#include "platform/host.h"

namespace {

// Lifetime: the whole run.
struct SaveChecks {
  bool on = false;
  size_t boxesSeen = 0;
  int saves = 0;
  int sound = 0;
};
SaveChecks gChecks;

}  // namespace

void CheckSavesAfterEachPass() { gChecks.on = true; }
bool CheckingSaves() { return gChecks.on; }

void CheckConfirmedSaves() {
  if (!gChecks.on) return;
  const auto& boxes = HostMessageBoxes();
  // The game's reset (a monkey's new session) does not clear the host's log.
  if (boxes.size() < gChecks.boxesSeen) gChecks.boxesSeen = 0;
  int confirmed = 0;
  for (size_t i = gChecks.boxesSeen; i < boxes.size(); ++i)
    if (boxes[i].caption == SavedCaption()) ++confirmed;
  gChecks.boxesSeen = boxes.size();
  if (confirmed == 0) return;
  uint8_t bytes[sizeof(SaveRecordLayout)];
  size_t count = 0;
  // The file is read once per call, however many confirmations arrived. All of them are counted as
  // sound or not on that single read.
  const bool read = ReadRegularFileStart("SaveData.dat", bytes, sizeof bytes, count);
  gChecks.saves += confirmed;
  if (read && SaveBytesPassChecks(bytes, count)) gChecks.sound += confirmed;
}

SaveCheckCounts SaveChecksCounted() { return {gChecks.saves, gChecks.sound}; }

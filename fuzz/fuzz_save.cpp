// libFuzzer entry: bytes as the content of "SaveData.dat", through the load's version and
// check-word tests and the defaults that follow at start-up.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/save_file.h"
#include "data/save_record.h"
#include "platform/host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HostOptions host;
  host.headless = true;  // message boxes are only logged
  HostConfigure(host);
  SaveRecord = {};
  LoadSaveBytes(data, size);
  ApplySaveDefaults();

  // Whatever the file held, the record is initialised and either loaded or asked to end.
  if (SaveRecord.Initialised == 0) __builtin_trap();
  if (SaveRecord.SaveVersion != 0 && SaveRecord.SaveVersion != kSaveVersionEndRequest) __builtin_trap();
  // A file too short to hold the check words is always refused with a message.
  if (size < sizeof(SaveRecordLayout) && HostMessageBoxes().empty()) __builtin_trap();

  // The record survives its own byte form.
  static uint8_t bytes[sizeof(SaveRecordLayout)];
  SaveRecordToBytes(bytes);
  SaveRecordLayout before = SaveRecord;
  SaveRecordFromBytes(bytes, sizeof bytes);
  if (std::memcmp(&before, &SaveRecord, sizeof before) != 0) __builtin_trap();
  return 0;
}

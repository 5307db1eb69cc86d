// The start state's records as a replay holds them: every field named, with its type, the range a
// play can produce and the first format version that holds it. These tables are the format of the
// start sections and of the checks' hashes: a record is written, read and hashed field by field in
// table order, never as the memory of the game's struct. A field added to a game record changes no
// replay until it is listed here (docs/replay-format.md says when that needs a new version).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class FieldType : uint8_t { Int32, Float32, Word64 };

// `since` of a field that replays leave out on purpose (drawn only, or derived from others); it is
// listed all the same, so that every byte of the game's record is accounted for.
constexpr uint32_t kNotInReplays = 0xFFFFFFFFu;

struct StateField {
  const char* name;
  FieldType type;
  uint32_t offset;  // bytes into the game's record
  uint32_t count;   // elements: 1, or the array's length
  double min, max;  // every element lies within [min, max]; a float must also be finite
  bool hasAlso;     // one more integer value allowed outside the range (a sentinel)
  int32_t also;
  uint32_t since;   // the first format version that holds the field
  bool whole;       // a float that a play only steps by whole numbers (phases, counters)
};

struct StateRecord {
  const char* tag;   // the section's tag, 4 characters
  const char* name;  // as checks and refusals name it
  size_t size;       // sizeof the game's record
  std::span<const StateField> fields;
};

// The start records, in the order of a replay's sections.
enum StartRecord : int {
  StartShell, StartPass, StartRandom, StartCheat, StartPlay, StartBalls, StartBoard,
  StartEmitters, StartLaser, StartBomb, StartSave, StartStage, kStartRecords
};
const StateRecord& StartRecordTable(int record);

// The bytes a record takes in a replay of format `version`.
size_t RecordBytes(const StateRecord& table, uint32_t version);
// Appends the fields of `version`, in table order, as the little-endian host holds them.
void WriteRecord(const StateRecord& table, const void* record, uint32_t version,
                 std::vector<uint8_t>& out);
// Reads `bytes` (exactly RecordBytes) into `record` field by field; the fields `version` lacks
// keep what `record` held. False, with the first offending field in `why`, when the size is wrong
// or a value lies outside its field's range; `record` may then be partly written.
bool ReadRecord(const StateRecord& table, const uint8_t* bytes, size_t size, uint32_t version,
                void* record, std::string& why);
// Whether every field of `version` in `record` lies within its range ("" or the first offender).
std::string FirstFieldOutOfRange(const StateRecord& table, const void* record, uint32_t version);
// FNV-1a over the record's 32-bit words, field by field in table order (chained from `hash`).
uint32_t HashRecord(const StateRecord& table, const void* record, uint32_t version,
                    uint32_t hash);

// The ranges the bullet section checks (its layout is its own: docs/replay-format.md).
constexpr double kBulletPositionMin = -1024.0, kBulletPositionMax = 2048.0;

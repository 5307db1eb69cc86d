// The replay file (docs/replay-format.md): a fixed header that can be read alone, then one
// zlib stream holding tagged sections (the start state, the packed input, the checks). The reader
// caps every size the file gives before it allocates, and refuses anything damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The format this game writes, and the oldest it still reads. The version changes only when what
// a replay holds or the rules it replays change on purpose (docs/replay-format.md); every earlier
// version's reader stays.
constexpr uint32_t kReplayFormatVersion = 2;
constexpr uint32_t kReplayOldestFormatVersion = 1;
// The game's version (1.0.5) as a replay names it: who recorded it, never a reason to refuse it.
constexpr uint32_t kReplayGameVersion = 0x00010005;
constexpr size_t kReplayHeaderBytes = 64;
constexpr char kReplayExtension[] = "mrp";

// Caps: about 14 hours of play; the sizes that follow from it.
constexpr uint32_t kReplayMaxPasses = 2000000;
constexpr size_t kReplayMaxPayloadBytes = 32u << 20;
constexpr size_t kReplayMaxFileBytes = 40u << 20;
constexpr int kReplayMaxSections = 32;

enum ReplayResult : int32_t {
  ReplayUnfinished = 0,  // the program ended, or the recording's room ran out
  ReplayCleared = 1,
  ReplayGameOver = 2,
  ReplayQuit = 3,
  ReplayLeftPlay = 4,    // the play ended on the error screen
};

enum ReplayFlag : uint32_t {
  ReplayBulletsHarmless = 1,  // recorded with mirubane-run --god
};

struct ReplayHeader {
  uint32_t formatVersion = kReplayFormatVersion;
  uint32_t gameVersion = kReplayGameVersion;
  uint32_t contentHash = 0;
  uint32_t flags = 0;
  int32_t stageIndex = 0;  // at the start of the play: 0..49, 500..549 or 1000 (ReplayStageKnown)
  int32_t result = ReplayUnfinished;
  int32_t score = 0;       // StageScore at the end
  uint32_t passes = 0;
};

struct ReplaySection {
  char tag[4] = {};
  std::vector<uint8_t> bytes;
};

struct ReplayData {
  ReplayHeader header;
  std::vector<ReplaySection> sections;

  const ReplaySection* Find(const char tag[4]) const;
  void Add(const char tag[4], std::vector<uint8_t> bytes);
};

enum class ReplayReadError {
  None,
  Unreadable,      // missing, not a regular file, too large, an I/O error
  NotAReplay,      // no replay magic
  Damaged,         // a bad checksum, a size out of its cap, data that does not decode
  ForeignVersion,  // a format version this game does not read
  ForeignContent,  // another content hash (the bullet shapes differ)
};

// A stage a play can start on: built-in 0..49, quest 500..549, a stage file 1000.
constexpr bool ReplayStageKnown(int32_t index) {
  return (index >= 0 && index <= 49) || (index >= 500 && index <= 549) || index == 1000;
}

// Reads only the header (the stage select and the store compare scores with it).
ReplayReadError DecodeReplayHeader(const uint8_t* bytes, size_t size, ReplayHeader& header);
// Reads the whole file: header and sections. The content hash is not compared here.
ReplayReadError DecodeReplay(const uint8_t* bytes, size_t size, ReplayData& replay);
// The file's bytes; false when zlib fails.
bool EncodeReplay(const ReplayData& replay, std::vector<uint8_t>& out);

// Reads a whole file of at most kReplayMaxFileBytes.
ReplayReadError ReadReplayFileBytes(const char* path, std::vector<uint8_t>& bytes);
// True when the file starts with the replay magic.
bool LooksLikeReplayFile(const char* path);
// "clear", "game over", ...
const char* ReplayResultName(int32_t result);

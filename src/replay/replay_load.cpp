// Reading a replay whole before it plays: a damaged one is refused here, never half played.
#include <cstring>

#include "play/shape_file.h"
#include "replay/replay_flow.h"
#include "base/fnv1a.h"

namespace {

// The start state's sections. A replay must hold exactly these plus INPT and CHEK, so any section
// left out or added is refused.
constexpr int kStartSections = 13;
constexpr char kInputTag[4] = {'I', 'N', 'P', 'T'};
constexpr char kChecksTag[4] = {'C', 'H', 'E', 'K'};

// Every pass of the input decodes, and nothing is left over.
bool InputDecodes(const std::vector<uint8_t>& input, uint32_t passes) {
  PassUnpacker reader(input.data(), input.size());
  PassInput pass;
  for (uint32_t i = 0; i < passes; ++i)
    if (!reader.Next(pass)) return false;
  // Passes left over count as damage too: a header counting 3 passes over an input that packs 4 is
  // refused.
  return reader.AtEnd();
}

}  // namespace

ReplayReadError LoadReplayBytes(const uint8_t* bytes, size_t size, LoadedReplay& replay) {
  // Cleared first so a refused replay keeps no part of an earlier one; refusal stays empty when
  // DecodeReplay itself fails, and WatchReplay then logs nothing.
  replay = LoadedReplay{};
  ReplayData data;
  if (ReplayReadError e = DecodeReplay(bytes, size, data); e != ReplayReadError::None) return e;
  const ReplaySection* input = data.Find(kInputTag);
  const ReplaySection* checks = data.Find(kChecksTag);
  if (!input || !checks || data.sections.size() != kStartSections + 2) {
    replay.refusal = "missing or unknown sections";
    return ReplayReadError::Damaged;
  }
  replay.header = data.header;
  replay.start = std::make_unique<GameStateImage>();
  if (ReplayReadError e = ReadStartSections(data, *replay.start, replay.refusal);
      e != ReplayReadError::None)
    return e;
  if (!InputDecodes(input->bytes, data.header.passes)) {
    replay.refusal = "the input does not decode into its passes";
    return ReplayReadError::Damaged;
  }
  // The checks must number exactly what ReplayCheckCount gives for the header's pass count.
  if (!UnpackChecks(checks->bytes, ReplayCheckCount(data.header.passes), replay.checks)) {
    replay.refusal = "the checks do not decode";
    return ReplayReadError::Damaged;
  }
  replay.input = input->bytes;
  return ReplayReadError::None;
}

ReplayReadError LoadReplay(const char* path, LoadedReplay& replay) {
  std::vector<uint8_t> bytes;
  if (ReplayReadError e = ReadReplayFileBytes(path, bytes); e != ReplayReadError::None) return e;
  if (ReplayReadError e = LoadReplayBytes(bytes.data(), bytes.size(), replay);
      e != ReplayReadError::None)
    return e;
  // Tested last, once the whole replay is known to read, so ForeignContent means the replay reads
  // but was recorded with other bullet data.
  return replay.header.contentHash == ReplayContentHash() ? ReplayReadError::None
                                                           : ReplayReadError::ForeignContent;
}

uint32_t ReplayContentHash() {
  // Kept in Replays until ResetReplays clears it; Arm calls this so the shape files are read as a
  // play fades in.
  if (Replays.contentHashKnown) return Replays.contentHash;
  uint32_t hash = kFnv1aStart;
  static BulletShape shape;  // 5600 bytes: off the stack
  for (int argument = 0; argument < kShapeFileCount; ++argument) {
    // The presence byte is hashed for every file, so a missing shape still changes the hash though
    // its bytes are left out.
    const uint8_t present = ReadBulletShapeFile(argument, shape) ? 1 : 0;
    hash = Fnv1a(&present, 1, hash);
    if (present) hash = Fnv1a(&shape, sizeof shape, hash);
  }
  Replays.contentHash = hash;
  Replays.contentHashKnown = true;
  return hash;
}

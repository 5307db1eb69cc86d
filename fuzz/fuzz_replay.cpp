// libFuzzer entry: bytes as a whole replay file (the container, its caps, the start sections, the
// input and the checks), as a packed input stream and as packed checks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/pass_input.h"
#include "data/replay_file.h"
#include "replay/replay_flow.h"
#include "replay/state_image.h"

namespace {

// A replay that loads has a header that reads alone, and plays exactly its passes.
void CheckWholeFile(const uint8_t* data, size_t size) {
  LoadedReplay replay;
  if (LoadReplayBytes(data, size, replay) != ReplayReadError::None) return;
  ReplayHeader header;
  if (DecodeReplayHeader(data, size, header) != ReplayReadError::None ||
      header.passes != replay.header.passes || !replay.start ||
      replay.checks.size() != ReplayCheckCount(header.passes))
    __builtin_trap();
}

// What the unpacker reads, the packer writes again byte for byte (the packed form is canonical).
void CheckPassStream(const uint8_t* data, size_t size) {
  PassUnpacker reader(data, size);
  std::vector<PassInput> passes;
  PassInput pass;
  while (reader.Next(pass)) passes.push_back(pass);
  if (reader.Damaged()) return;
  std::vector<uint8_t> room(passes.size() * kPackedPassMaxBytes);
  PassPacker packer(room.data(), room.size());
  for (const PassInput& p : passes)
    if (!packer.Append(p)) __builtin_trap();
  if (packer.size() != size || (size && std::memcmp(room.data(), data, size) != 0))
    __builtin_trap();
}

void CheckChecks(const uint8_t* data, size_t size) {
  if (size < 4) return;
  uint32_t count;
  std::memcpy(&count, data, 4);
  std::vector<uint8_t> bytes(data + 4, data + size);
  std::vector<ReplayCheck> checks;
  if (UnpackChecks(bytes, count, checks) && checks.size() != count) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckWholeFile(data, size);
  CheckPassStream(data, size);
  CheckChecks(data, size);
  return 0;
}

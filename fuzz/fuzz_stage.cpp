// libFuzzer entry: bytes as a stage file (the reader, the mark check, the text form of what it
// read and the built-in stage check) and as stage text (the parser and the printer).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/stage_check.h"
#include "data/stage_marks.h"
#include "data/stage_record.h"
#include "data/stage_text.h"

namespace {

bool Same(const StageRecordLayout& a, const StageRecordLayout& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The printed text of a stage parses back to the same stage.
void CheckTextRoundTrip(const StageRecordLayout& stage) {
  StageRecordLayout again{};
  std::string error;
  if (!StageFromText(StageToText(stage), again, error) || !Same(again, stage)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StageRecordLayout stage{};
  if (StageFromBytes(data, size, stage)) {
    bool user = stage.StageMark == kUserStageMark;
    if (StageMarkAccepted(stage.StageMark, true, false) != user) __builtin_trap();
    if (StageMarkAccepted(stage.StageMark, true, true) != user) __builtin_trap();
    if (StageMarkAccepted(stage.StageMark, false, false) != user) __builtin_trap();
    if (!StageMarkAccepted(stage.StageMark, false, true)) __builtin_trap();
    uint8_t bytes[kStageFileBytes];
    StageToBytes(stage, bytes);
    if (std::memcmp(bytes, data, sizeof bytes) != 0) __builtin_trap();
    CheckTextRoundTrip(stage);
    // A stage the check finds sound is one the game accepts as built-in and can clear.
    if (BuiltInStageFaults(data, size).empty() &&
        (stage.StageMark != kBuiltInStageMark || !StageClearable(stage)))
      __builtin_trap();
  } else if (size >= static_cast<size_t>(kStageFileBytes) ||
             BuiltInStageFaults(data, size).empty()) {
    __builtin_trap();
  }

  StageRecordLayout parsed{};
  std::string error;
  if (StageFromText(std::string_view(reinterpret_cast<const char*>(data), size), parsed, error))
    CheckTextRoundTrip(parsed);
  else if (error.empty())
    __builtin_trap();
  return 0;
}

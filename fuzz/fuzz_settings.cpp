// libFuzzer entry: bytes as the content of "Settings.txt", read over the defaults as at start-up.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/settings_text.h"

namespace {

// Every setting the reader fills is bounded here, and Same compares the same eleven fields. A
// field added to SettingsRecord needs a clause in both functions, or the fuzzer never checks it.
bool InRange(const SettingsRecord& s) {
  return s.WindowSize >= 0 && s.WindowSize < kWindowSizeChoices && s.FullScreen >= 0 &&
         s.FullScreen <= 1 && s.MusicVolume >= 0 && s.MusicVolume <= 100 && s.EffectVolume >= 0 &&
         s.EffectVolume <= 100 && s.BombArtVariant >= 0 && s.BombArtVariant < kBombArtVariants &&
         s.ShowFrameRate >= 0 && s.ShowFrameRate <= 1 && s.Renderer >= RendererAuto &&
         s.Renderer <= RendererAccelerated && s.FreeWindowWidth >= kFreeWindowMin &&
         s.FreeWindowWidth <= kFreeWindowMax && s.FreeWindowHeight >= kFreeWindowMin &&
         s.FreeWindowHeight <= kFreeWindowMax && s.KeepSpeedOnSlowMachine >= 0 &&
         s.KeepSpeedOnSlowMachine <= 1 && s.Language >= 0 && s.Language <= 1;
}

// Compares field by field rather than with memcmp, so padding bytes in the record cannot make two
// equal records differ.
bool Same(const SettingsRecord& a, const SettingsRecord& b) {
  return a.WindowSize == b.WindowSize && a.FreeWindowWidth == b.FreeWindowWidth &&
         a.FreeWindowHeight == b.FreeWindowHeight && a.FullScreen == b.FullScreen &&
         a.MusicVolume == b.MusicVolume && a.EffectVolume == b.EffectVolume &&
         a.BombArtVariant == b.BombArtVariant && a.ShowFrameRate == b.ShowFrameRate &&
         a.Renderer == b.Renderer && a.KeepSpeedOnSlowMachine == b.KeepSpeedOnSlowMachine &&
         a.Language == b.Language;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SettingsRecord read;
  // `read` starts as a default-constructed record, so the reader writes over the defaults as
  // start-up does. The result says whether the reader accepted the text.
  const bool ours = ReadSettingsText(text, read);
  // Whatever the file held, every setting is one the game can apply.
  if (!InRange(read)) __builtin_trap();
  // A refused text must leave every setting at its default, not half-applied.
  if (!ours && !Same(read, SettingsRecord{})) __builtin_trap();
  // What the game writes reads back the same.
  SettingsRecord again;
  // The writer gets only in-range values here, because InRange has already passed; its text must
  // be accepted and give back every field unchanged.
  if (!ReadSettingsText(WriteSettingsText(read), again) || !Same(again, read)) __builtin_trap();
  return 0;
}

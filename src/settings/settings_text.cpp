#include "settings/settings_text.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::string_view kHeader = "mirubane-settings";
constexpr int kVersion = 1;
// Some editors start a UTF-8 file with one.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The words of the keys that take one of a few values, in the order of their numbers.
constexpr std::string_view kWindowWords[kWindowSizeChoices] = {"1.0", "0.78125", "0.625", "free"};
constexpr std::string_view kOnOff[2] = {"off", "on"};
constexpr std::string_view kShownHidden[2] = {"hidden", "shown"};
constexpr std::string_view kRendererWords[3] = {"auto", "software", "accelerated"};
constexpr std::string_view kBombWords[kBombArtVariants] = {"1", "2", "3"};
constexpr std::string_view kLanguageWords[2] = {"ja", "en"};

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The position of `word` in `words`, or -1.
template <size_t N>
int WordIndex(std::string_view word, const std::string_view (&words)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (words[i] == word) return static_cast<int>(i);
  return -1;
}

// A decimal integer with an optional minus sign, clamped to low..high; false when `text` is not
// one. Digits beyond any range saturate rather than overflow.
bool ReadClamped(std::string_view text, int low, int high, int& value) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 64) return false;
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
  }
  value = static_cast<int>(std::clamp<int64_t>(negative ? -n : n, low, high));
  return true;
}

// "WIDTHxHEIGHT", each clamped to the free window's bounds.
bool ReadSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!ReadClamped(Trim(text.substr(0, x)), kFreeWindowMin, kFreeWindowMax, w) ||
      !ReadClamped(Trim(text.substr(x + 1)), kFreeWindowMin, kFreeWindowMax, h))
    return false;
  width = w;
  height = h;
  return true;
}

// Sets `field` to the index of `value` among `words`; a value not among them changes nothing.
template <size_t N>
void ReadWord(std::string_view value, const std::string_view (&words)[N], int& field) {
  if (const int index = WordIndex(value, words); index >= 0) field = index;
}

void ReadSetting(std::string_view key, std::string_view value, SettingsRecord& s) {
  if (key == "window")
    ReadWord(value, kWindowWords, s.WindowSize);
  else if (key == "free-window")
    ReadSize(value, s.FreeWindowWidth, s.FreeWindowHeight);
  else if (key == "fullscreen")
    ReadWord(value, kOnOff, s.FullScreen);
  else if (key == "music-volume")
    ReadClamped(value, 0, 100, s.MusicVolume);
  else if (key == "effect-volume")
    ReadClamped(value, 0, 100, s.EffectVolume);
  else if (key == "bomb-picture")
    ReadWord(value, kBombWords, s.BombArtVariant);
  else if (key == "frame-rate")
    ReadWord(value, kShownHidden, s.ShowFrameRate);
  else if (key == "renderer")
    ReadWord(value, kRendererWords, s.Renderer);
  else if (key == "keep-speed")
    ReadWord(value, kOnOff, s.KeepSpeedOnSlowMachine);
  else if (key == "lang")
    ReadWord(value, kLanguageWords, s.Language);
}

// "mirubane-settings N" with a version N of one or more digits.
bool IsHeader(std::string_view line) {
  if (!line.starts_with(kHeader)) return false;
  std::string_view rest = line.substr(kHeader.size());
  if (rest.empty() || (rest[0] != ' ' && rest[0] != '\t')) return false;
  rest = Trim(rest);
  return !rest.empty() && rest.find_first_not_of("0123456789") == std::string_view::npos;
}

// A word of `words` for `index`, or the first when the index is outside them.
template <size_t N>
std::string_view WordOf(int index, const std::string_view (&words)[N]) {
  return index >= 0 && index < static_cast<int>(N) ? words[index] : words[0];
}

}  // namespace

bool ReadSettingsText(std::string_view text, SettingsRecord& settings) {
  if (text.size() > kSettingsTextLimit || text.find('\0') != std::string_view::npos) return false;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  SettingsRecord read = settings;
  bool headerSeen = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!headerSeen) {
      if (!IsHeader(line)) return false;
      headerSeen = true;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    ReadSetting(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), read);
  }
  if (!headerSeen) return false;
  settings = read;
  return true;
}

std::string WriteSettingsText(const SettingsRecord& s) {
  std::string text = std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
  text += "# Mirubane's settings, written when its settings screen closes. See docs/settings.md.\n";
  text += "window=" + std::string(WordOf(s.WindowSize, kWindowWords)) + "\n";
  text += "free-window=" + std::to_string(s.FreeWindowWidth) + "x" +
          std::to_string(s.FreeWindowHeight) + "\n";
  text += "fullscreen=" + std::string(WordOf(s.FullScreen, kOnOff)) + "\n";
  text += "music-volume=" + std::to_string(s.MusicVolume) + "\n";
  text += "effect-volume=" + std::to_string(s.EffectVolume) + "\n";
  text += "bomb-picture=" + std::string(WordOf(s.BombArtVariant, kBombWords)) + "\n";
  text += "frame-rate=" + std::string(WordOf(s.ShowFrameRate, kShownHidden)) + "\n";
  text += "renderer=" + std::string(WordOf(s.Renderer, kRendererWords)) + "\n";
  text += "lang=" + std::string(WordOf(s.Language, kLanguageWords)) + "\n";
  text += "keep-speed=" + std::string(WordOf(s.KeepSpeedOnSlowMachine, kOnOff)) + "\n";
  return text;
}

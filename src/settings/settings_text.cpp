#include "settings/settings_text.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "settings/settings_rows.h"

namespace {

constexpr std::string_view kHeader = "mirubane-settings";
constexpr int kVersion = 1;
// Some editors start a UTF-8 file with one.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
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

// "WIDTHxHEIGHT", each clamped to low..high.
bool ReadSize(std::string_view text, int low, int high, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!ReadClamped(Trim(text.substr(0, x)), low, high, w) ||
      !ReadClamped(Trim(text.substr(x + 1)), low, high, h))
    return false;
  width = w;
  height = h;
  return true;
}

// Sets the row's field to the index of `value` among its words; a value not among them changes
// nothing.
void ReadWord(std::string_view value, std::span<const std::string_view> words, int& field) {
  for (size_t i = 0; i < words.size(); ++i)
    if (words[i] == value) {
      field = static_cast<int>(i);
      return;
    }
}

// The row's value in `value` over its field; a value that cannot be read changes nothing.
void ReadValue(const SettingsRow& row, std::string_view value, SettingsRecord& s) {
  switch (row.format) {
    case SettingFormat::Word: ReadWord(value, row.words, s.*row.field); break;
    case SettingFormat::Number: ReadClamped(value, row.low, row.high, s.*row.field); break;
    case SettingFormat::Size:
      ReadSize(value, row.low, row.high, s.*row.field, s.*row.second);
      break;
  }
}

void ReadSetting(std::string_view key, std::string_view value, SettingsRecord& s) {
  for (const SettingsRow& row : SettingsRows())
    if (row.key == key) ReadValue(row, value, s);
}

// "mirubane-settings N" with a version N of one or more digits.
bool IsHeader(std::string_view line) {
  if (!line.starts_with(kHeader)) return false;
  std::string_view rest = line.substr(kHeader.size());
  if (rest.empty() || (rest[0] != ' ' && rest[0] != '\t')) return false;
  rest = Trim(rest);
  return !rest.empty() && rest.find_first_not_of("0123456789") == std::string_view::npos;
}

// The row's value as the file writes it; a Word outside the words is written as the first.
std::string WriteValue(const SettingsRow& row, const SettingsRecord& s) {
  const int value = s.*row.field;
  switch (row.format) {
    case SettingFormat::Word: {
      const bool known = value >= 0 && value < static_cast<int>(row.words.size());
      return std::string(row.words[known ? static_cast<size_t>(value) : 0]);
    }
    case SettingFormat::Number: return std::to_string(value);
    case SettingFormat::Size: return std::to_string(value) + "x" + std::to_string(s.*row.second);
  }
  return {};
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
  for (const SettingsRow& row : SettingsRows())
    text += std::string(row.key) + "=" + WriteValue(row, s) + "\n";
  return text;
}

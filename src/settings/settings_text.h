// The text of the settings file, "Settings.txt" beside the save: UTF-8, one key=value a line, each
// key written in the order of the settings rows (settings_rows.h, which tells each key's values).
//
//   mirubane-settings 1          the first line: what the file is, and the version that wrote it
//   # a comment
//   window=1.0
//   free-window=1280x960
//   ...
//
// Spaces around keys and values are ignored, and so are blank lines, comments, unknown keys and
// values that cannot be read (the setting keeps what it had). Numbers out of range are clamped.
// A text whose first line is not the header is not a settings file: nothing of it is read.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings_record.h"

// The longest settings file read; a longer one is not a settings file.
constexpr size_t kSettingsTextLimit = 65536;

// Reads `text` over `settings`: each setting the text gives changes, the others stay as they were.
// False, with `settings` untouched, when the text is not a settings file.
bool ReadSettingsText(std::string_view text, SettingsRecord& settings);

// The settings file's text for `settings`, every key written.
std::string WriteSettingsText(const SettingsRecord& settings);

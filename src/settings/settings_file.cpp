#include "settings/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "data/file_replace.h"
#include "data/raw_file.h"
#include "platform/kit.h"
#include "settings/settings_text.h"

namespace {

// The file to read: the player's; while there is none, the one left in a portable folder that
// cannot be written (save_file.cpp tells the player of that folder).
std::string SettingsToStartFrom() {
  struct stat st;
  const std::string unwritable = UnwritableGameFolder();
  if (unwritable.empty() || lstat(kSettingsFileName, &st) == 0 || errno != ENOENT)
    return kSettingsFileName;
  return unwritable + "/" + kSettingsFileName;
}

}  // namespace

bool ReadSettingsFile(SettingsRecord& settings) {
  // One byte more than the longest settings file, to tell a longer file from one that fits. Only a
  // regular file is read: a named pipe or a folder in its place is refused without waiting.
  std::string text(kSettingsTextLimit + 1, '\0');
  size_t count = 0;
  if (!ReadRegularFileStart(SettingsToStartFrom().c_str(), text.data(), text.size(), count))
    return false;
  text.resize(count);
  return ReadSettingsText(text, settings);
}

bool WriteSettingsFile(const SettingsRecord& settings) {
  const std::string text = WriteSettingsText(settings);
  return ReplaceFile(kSettingsFileName, reinterpret_cast<const uint8_t*>(text.data()),
                     text.size());
}

#include "settings/settings_file.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/atomic_file.h"
#include "settings/settings_text.h"

bool ReadSettingsFile(SettingsRecord& settings) {
  FILE* f = std::fopen(kSettingsFileName, "rb");
  if (!f) return false;
  // One byte more than the longest settings file, to tell a longer file from one that fits.
  std::string text(kSettingsTextLimit + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  return ReadSettingsText(text, settings);
}

bool WriteSettingsFile(const SettingsRecord& settings) {
  const std::string text = WriteSettingsText(settings);
  return WriteFileAtomically(kSettingsFileName, reinterpret_cast<const uint8_t*>(text.data()),
                             text.size());
}

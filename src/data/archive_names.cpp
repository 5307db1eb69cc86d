/*
 * Maps an archive's version and code page to its double-byte rule, and builds the upper-cased
 * search form and the byte sum that lookups compare against name table entries.
 */
#include "data/archive_names.h"

ArchiveLeadRule ArchiveLeadRuleFor(uint16_t version, uint32_t codePage) {
  if (version < 4) return ArchiveLeadRule::ShiftJis;
  if (codePage == 936 || codePage == 949 || codePage == 950) return ArchiveLeadRule::AnyHigh;
  return ArchiveLeadRule::ShiftJis;
}

std::string ArchiveSearchForm(std::string_view name, ArchiveLeadRule rule) {
  std::string out(name);
  for (size_t i = 0; i < out.size(); ++i) {
    uint8_t b = uint8_t(out[i]);
    // Skipping past the trail byte keeps a trail byte that falls in the range a..z from being
    // upper-cased.
    if (IsArchiveLeadByte(b, rule)) {
      ++i;  // the trail byte is copied as it is
    } else if (b >= 'a' && b <= 'z') {
      out[i] = char(b - 'a' + 'A');
    }
  }
  return out;
}

uint16_t ArchiveNameSum(std::string_view searchName) {
  uint32_t sum = 0;
  for (char c : searchName) sum += uint8_t(c);
  return uint16_t(sum);
}

// Names inside the asset archive: the double-byte rule of the archive's code page, the search
// form (ASCII letters upper-cased, double-byte characters untouched) and the name sum.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class ArchiveLeadRule {
  ShiftJis,  // code page 932 and archives before version 4: lead bytes 0x81..0x9F, 0xE0..0xFC
  AnyHigh,   // code pages 936, 949, 950: every byte from 0x80 leads
};

ArchiveLeadRule ArchiveLeadRuleFor(uint16_t version, uint32_t codePage);

inline bool IsArchiveLeadByte(uint8_t b, ArchiveLeadRule rule) {
  if (rule == ArchiveLeadRule::AnyHigh) return b >= 0x80;
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::string ArchiveSearchForm(std::string_view name, ArchiveLeadRule rule);
// Sum of the bytes of a search name, modulo 65536.
uint16_t ArchiveNameSum(std::string_view searchName);
// L: the length of each name block in units of 4 bytes, always leaving a zero after the name.
inline uint32_t ArchiveNameUnits(size_t nameBytes) { return uint32_t(nameBytes / 4 + 1); }
constexpr size_t kArchiveMaxNameBytes = 0xFFFFu * 4 - 1;  // L is 16 bits

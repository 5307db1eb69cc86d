// Conversions between the game's CP932 (Shift-JIS) texts and UTF-8.
#pragma once

#include <cstddef>
#include <string>

// Invalid or truncated sequences become U+FFFD.
std::string Cp932ToUtf8(const char* text);
// The same into a buffer, without allocating: at most outSize - 1 bytes of whole characters and a
// terminating zero; returns the length written.
size_t Cp932ToUtf8(const char* text, char* out, size_t outSize);
// Characters CP932 cannot hold become "?".
std::string Utf8ToCp932(const char* text);
// True when byte b starts a two-byte CP932 character.
inline bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

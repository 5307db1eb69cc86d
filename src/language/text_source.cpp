/*
 * Reads the key=value text format one line at a time and stores values as CP932 in fixed slots.
 * ForEachTextLine reuses one TextLine, so every key line it hands on carries the table and number
 * of the nearest good header above it. A bad header switches entries off, and the key lines after
 * it are reported until the next good one. All problems go into the caller's string as text
 * through ReportTextProblem.
 */
#include "language/text_source.h"

#include <charconv>
#include <cstring>

#include "language/cp932.h"

namespace {

// Spaces and tabs go from both ends, a carriage return only from the end.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// "[name number]" -> name and number.
bool ParseHeader(std::string_view line, std::string_view& table, int& number) {
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
  std::string_view inside = Trim(line.substr(1, line.size() - 2));
  size_t space = inside.find(' ');
  if (space == std::string_view::npos) return false;
  table = inside.substr(0, space);
  std::string_view digits = Trim(inside.substr(space + 1));
  // The whole remainder must be one number: "[quest 5 x]" gives digits "5 x", from_chars stops at
  // the space, and the header fails. A leading minus is accepted.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return error == std::errc() && end == digits.data() + digits.size() && !table.empty();
}

}  // namespace

void ReportTextProblem(const char* sourceName, int lineNumber, const std::string& message,
                       std::string& problems) {
  problems += std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + message + "\n";
}

void ForEachTextLine(std::string_view source, const char* sourceName, std::string& problems,
                     const std::function<void(const TextLine&)>& take) {
  TextLine current;
  bool inEntry = false;
  int lineNumber = 0;
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view raw = source.substr(0, end);
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view trimmed = Trim(raw);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    if (trimmed.front() == '[') {
      // A failed header leaves inEntry false, so the lines after it are reported as outside an
      // entry.
      inEntry = ParseHeader(trimmed, current.table, current.number);
      if (!inEntry) ReportTextProblem(sourceName, lineNumber, "bad entry header", problems);
      continue;
    }
    // The '=' is looked for in the untrimmed line: the key is trimmed, but the value keeps every
    // space after the '=' and before the end of the line.
    size_t equals = raw.find('=');
    if (equals == std::string_view::npos || !inEntry) {
      ReportTextProblem(sourceName, lineNumber,
                        inEntry ? "expected key=value" : "text outside an entry", problems);
      continue;
    }
    current.key = Trim(raw.substr(0, equals));
    // The value is a view into `source`, so it is valid only while the caller's source lives.
    current.value = raw.substr(equals + 1);
    current.lineNumber = lineNumber;
    take(current);
  }
}

void StoreCp932(const TextLine& line, char* slot, size_t slotSize, const char* sourceName,
                std::string& problems) {
  std::string utf8(line.value);
  std::string cp932 = Utf8ToCp932(utf8.c_str());
  // A character CP932 lacks comes back from the round trip as "?", so the two UTF-8 texts differ.
  if (Cp932ToUtf8(cp932.c_str()) != utf8)
    ReportTextProblem(sourceName, line.lineNumber, "a character has no CP932 form", problems);
  size_t length = 0;
  // The length grows one whole character at a time so the cut never splits a two-byte character; a
  // lead byte left alone at the end counts as one byte. With an 85-byte slot, a two-byte character
  // starting at byte 83 would end at 85, past the 84 allowed, so the text stops at 83 bytes.
  while (length < cp932.size()) {
    size_t width = IsCp932LeadByte(static_cast<unsigned char>(cp932[length])) ? 2 : 1;
    if (length + width > cp932.size()) width = 1;
    if (length + width > slotSize - 1) {
      ReportTextProblem(sourceName, line.lineNumber,
                        "longer than " + std::to_string(slotSize - 1) + " bytes", problems);
      break;
    }
    length += width;
  }
  std::memcpy(slot, cp932.data(), length);
  // The rest of the slot is zeroed, so no text left from an earlier language shows after the
  // terminator.
  std::memset(slot + length, 0, slotSize - length);
}

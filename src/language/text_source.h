// The format of the texts people write in content/texts (UTF-8):
//
//   # a comment
//   [table number]        starts an entry, e.g. "[chat 0]" or "[quest 5]"
//   key=value             one text line of the entry; the value runs to the end of the line
//
// Blank lines and comments are skipped; a key may repeat (the advisor's three "line" keys, the
// quests' two "story" keys). The game converts each value to CP932 once, at start-up.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct TextLine {
  std::string_view table;
  int number = 0;
  std::string_view key;
  std::string_view value;
  int lineNumber = 0;  // in the source, for messages
};

// Reads a text source, calling `take` for every key=value line in order. Lines that are neither
// comments, headers nor key=value lines, and key=value lines before the first header, are
// reported in `problems` and skipped.
void ForEachTextLine(std::string_view source, const char* sourceName, std::string& problems,
                     const std::function<void(const TextLine&)>& take);

// Appends "source:line: message\n" to `problems`.
void ReportTextProblem(const char* sourceName, int lineNumber, const std::string& message,
                       std::string& problems);

// Copies the line's value into `slot` as CP932 with a terminating zero. A text that does not fit
// is cut at a whole character and reported; so is a character CP932 cannot hold.
void StoreCp932(const TextLine& line, char* slot, size_t slotSize, const char* sourceName,
                std::string& problems);

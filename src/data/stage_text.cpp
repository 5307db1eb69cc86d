/*
 * Prints a stage as a header comment, three setting lines and 22 rows of 25 cells, and parses that
 * text back line by line. In-range values print plainly and anything else prints in the raw form
 * "!N", so every 32-bit value survives the round trip. Parsing keeps a Progress across lines to
 * refuse a setting given twice or a 23rd row. At the end it refuses a missing bar or steps line or
 * too few rows.
 */
#include "data/stage_text.h"

#include <charconv>
#include <vector>

#include "data/stage_marks.h"

namespace {

constexpr char kRawPrefix = '!';
constexpr char kEmptyCell = '.';
constexpr char kHeaderComment[] =
    "# Mirubane stage: 22 rows top to bottom, 25 cells left to right; . = empty, 0..299 = kind\n";

std::string Raw(int32_t value) { return kRawPrefix + std::to_string(value); }

// Out-of-range values print raw so that the parser, which refuses them in plain form, takes them
// back: a bar half-width of 5 prints as !5.
std::string SettingText(int32_t value, int low, int high) {
  return value >= low && value <= high ? std::to_string(value) : Raw(value);
}

std::string MarkText(int32_t mark) {
  if (mark == kUserStageMark) return "user";
  if (mark == kBuiltInStageMark) return "builtin";
  return Raw(mark);
}

// -1 prints as the dot; -2 or 300 print as !-2 and !300.
std::string CellText(int32_t kind) {
  if (kind == -1) return std::string(1, kEmptyCell);
  return SettingText(kind, 0, kLastBlockKind);
}

// Whole-token decimal integer.
bool ParseInt(std::string_view word, int32_t& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && !word.empty();
}

bool IsRaw(std::string_view word) { return !word.empty() && word[0] == kRawPrefix; }

// The raw form "!N": any 32-bit value.
bool ParseRaw(std::string_view word, int32_t& value, std::string& error) {
  // A lone "!" leaves an empty word, which ParseInt refuses.
  if (ParseInt(word.substr(1), value)) return true;
  error = "\"" + std::string(word) + "\" is not a raw 32-bit value";
  return false;
}

// A value in low..high, or any 32-bit value in the raw form.
bool ParseRanged(std::string_view word, int low, int high, const char* what, int32_t& value,
                 std::string& error) {
  // The raw form takes any value, even one inside the range.
  if (IsRaw(word)) return ParseRaw(word, value, error);
  if (!ParseInt(word, value)) {
    error = "\"" + std::string(word) + "\" is not a number";
    return false;
  }
  if (value >= low && value <= high) return true;
  error = std::string(what) + " " + std::to_string(value) + " outside " + std::to_string(low) +
          ".." + std::to_string(high) + " (write " + Raw(value) + " to store it anyway)";
  return false;
}

bool ParseCell(std::string_view word, int32_t& kind, std::string& error) {
  if (word.size() == 1 && word[0] == kEmptyCell) {
    kind = -1;
    return true;
  }
  return ParseRanged(word, 0, kLastBlockKind, "kind", kind, error);
}

bool ParseMark(std::string_view word, int32_t& mark, std::string& error) {
  if (word == "user") mark = kUserStageMark;
  else if (word == "builtin") mark = kBuiltInStageMark;
  else if (IsRaw(word)) return ParseRaw(word, mark, error);
  else {
    error = "mark \"" + std::string(word) + "\" is not user, builtin or a raw value";
    return false;
  }
  return true;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Parsing progress: which settings have been seen and how many rows.
struct Progress {
  bool bar = false, steps = false, mark = false;
  int rows = 0;
};

bool ParseSetting(const std::vector<std::string_view>& words, StageRecordLayout& stage,
                  Progress& seen, std::string& error) {
  std::string_view key = words[0];
  // Called only for the three setting words, so any key that is not bar or steps is mark.
  bool& given = key == "bar" ? seen.bar : key == "steps" ? seen.steps : seen.mark;
  if (given) {
    error = "\"" + std::string(key) + "\" given twice";
    return false;
  }
  given = true;
  if (words.size() != 2) {
    error = "\"" + std::string(key) + "\" takes one value";
    return false;
  }
  if (key == "bar")
    return ParseRanged(words[1], kMinBarHalfWidth, kMaxBarHalfWidth, "bar half-width",
                       stage.BarHalfWidth, error);
  if (key == "steps")
    return ParseRanged(words[1], kMinBallSteps, kMaxBallSteps, "ball steps", stage.BallSteps,
                       error);
  return ParseMark(words[1], stage.StageMark, error);
}

bool ParseRow(const std::vector<std::string_view>& words, StageRecordLayout& stage,
              Progress& seen, std::string& error) {
  if (seen.rows == kGridRows) {
    error = "more than 22 rows";
    return false;
  }
  if (words.size() != static_cast<size_t>(kGridColumns)) {
    error = "a row has 25 cells, this one " + std::to_string(words.size());
    return false;
  }
  for (int c = 0; c < kGridColumns; ++c) {
    std::string cellError;
    // Rows fill the column-major cells c*22+row, the same order StageToText prints; row 0 is the
    // top.
    if (!ParseCell(words[c], stage.Grid[c * kGridRows + seen.rows], cellError)) {
      error = "cell " + std::to_string(c + 1) + ": " + cellError;
      return false;
    }
  }
  ++seen.rows;
  return true;
}

}  // namespace

std::string StageToText(const StageRecordLayout& stage) {
  std::string text = kHeaderComment;
  text += "bar " + SettingText(stage.BarHalfWidth, kMinBarHalfWidth, kMaxBarHalfWidth) + "\n";
  text += "steps " + SettingText(stage.BallSteps, kMinBallSteps, kMaxBallSteps) + "\n";
  text += "mark " + MarkText(stage.StageMark) + "\n";
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      std::string cell = CellText(stage.Grid[c * kGridRows + r]);
      if (c > 0) text += ' ';
      // Each cell is right-aligned to width 3; a longer raw value such as !1000 only widens its
      // line, since the parser splits on whitespace.
      if (cell.size() < 3) text.append(3 - cell.size(), ' ');
      text += cell;
    }
    text += '\n';
  }
  return text;
}

bool StageFromText(std::string_view text, StageRecordLayout& stage, std::string& error) {
  // Set before any line is read, so a mark line overrides it and its absence leaves the user mark.
  stage.StageMark = kUserStageMark;
  Progress seen;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // A '#' starts a comment anywhere on a line, which is how the header line is skipped.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    // Any other first word makes the line a grid row.
    bool isSetting = words[0] == "bar" || words[0] == "steps" || words[0] == "mark";
    std::string lineError;
    bool ok = isSetting ? ParseSetting(words, stage, seen, lineError)
                        : ParseRow(words, stage, seen, lineError);
    if (!ok) {
      error = "line " + std::to_string(lineNumber) + ": " + lineError;
      return false;
    }
  }
  // Only bar and steps are required; the grid is whole once all 22 rows are seen, since each row
  // writes all 25 of its cells.
  if (!seen.bar || !seen.steps) {
    error = seen.bar ? "no \"steps\" line" : "no \"bar\" line";
    return false;
  }
  if (seen.rows != kGridRows) {
    error = "the grid has " + std::to_string(seen.rows) + " rows, 22 expected";
    return false;
  }
  return true;
}

/*
 * Loads the advisor's remark tables from a text source and answers lookups into them.
 * LoadAdvisorTexts zeroes all four tables and walks the source's lines. In Japanese it stores each
 * "line" value straight into the next line of its entry. In English it joins an entry's pieces
 * and, once the whole source is read, wraps them into up to three lines. Every problem is appended
 * to one string, which is returned. AdvisorLine indexes the same tables through the same Table
 * mapping.
 */
#include "screens/advisor_texts.h"

#include <cstring>
#include <vector>

#include "language/cp932.h"

#include "platform/kit.h"
#include "language/text_source.h"
#include "language/word_wrap.h"

AdvisorTextTables AdvisorTexts;

namespace {

struct TableInfo {
  const char* name;
  AdvisorEntry* entries;
  int count;
};

// Maps a table number to its section name, its storage and its entry count. An unknown number
// gives an empty name and count 0, so any entry index fails the range checks.
TableInfo Table(int table) {
  switch (table) {
    case TableAdvice: return {"advice", AdvisorTexts.AdviceTable, kAdviceEntries};
    case TableChat: return {"chat", AdvisorTexts.ChatTable, kChatEntries};
    case TableClear: return {"clear", AdvisorTexts.ClearTable, kClearEntries};
    case TableGameOver: return {"gameover", AdvisorTexts.GameOverTable, kGameOverEntries};
    default: return {"", nullptr, 0};
  }
}

constexpr int kTableCount = 4;

int MeasuredWidth(const std::string& cp932) { return GfxTextWidth(cp932.c_str()); }

// An English remark: its pieces joined and wrapped into the entry's lines.
void StoreWrapped(const std::string& remark, int lineNumber, AdvisorEntry& entry,
                  const char* sourceName, std::string& problems) {
  const std::vector<std::string> lines =
      WrapWords(Utf8ToCp932(remark.c_str()), kAdvisorTextWidth, kAdvisorTypedBytes, MeasuredWidth);
  // Lines past the third are reported here and dropped by the loop below.
  if (lines.size() > kAdvisorLines)
    ReportTextProblem(sourceName, lineNumber, "does not fit her text box in three lines", problems);
  TextLine line;
  line.lineNumber = lineNumber;
  for (size_t i = 0; i < lines.size() && i < kAdvisorLines; ++i) {
    // StoreCp932 takes a TextLine holding UTF-8, so each wrapped CP932 line is converted back
    // before it is stored.
    const std::string utf8 = Cp932ToUtf8(lines[i].c_str());
    line.value = utf8;
    StoreCp932(line, entry[i], kAdvisorLineBytes, sourceName, problems);
  }
}

}  // namespace

const char* AdvisorLine(int table, int entry, int line) {
  TableInfo t = Table(table);
  if (entry < 0 || entry >= t.count || line < 0 || line >= kAdvisorLines) return "";
  return t.entries[entry][line];
}

std::string LoadAdvisorTexts(std::string_view source, int language) {
  const bool english = language == LanguageEnglish;
  const char* sourceName = english ? "advisor.en.txt" : "advisor.txt";
  std::memset(&AdvisorTexts, 0, sizeof AdvisorTexts);
  // Lines given so far, per table and entry; English remarks as given, with their first line.
  int given[kTableCount][kAdviceEntries] = {};
  std::string remarks[kTableCount][kAdviceEntries];
  int remarkLines[kTableCount][kAdviceEntries] = {};
  std::string problems;
  ForEachTextLine(source, sourceName, problems, [&](const TextLine& line) {
    int table = 0;
    while (table < kTableCount && line.table != Table(table).name) ++table;
    if (table == kTableCount || line.number < 0 || line.number >= Table(table).count) {
      ReportTextProblem(sourceName, line.lineNumber, "no such entry", problems);
      return;
    }
    int& count = given[table][line.number];
    // A fourth line for an entry is refused. English pieces are counted the same way, so a remark
    // has at most three pieces.
    if (line.key != "line" || count == kAdvisorLines) {
      ReportTextProblem(sourceName, line.lineNumber,
                        line.key != "line" ? "unknown key" : "more than three lines", problems);
      return;
    }
    if (english) {
      std::string& remark = remarks[table][line.number];
      // Pieces are joined with one space; for example, "Watch the" and "corners." become "Watch
      // the corners.".
      remark += (remark.empty() ? "" : " ") + std::string(line.value);
      if (count == 0) remarkLines[table][line.number] = line.lineNumber;
    } else {
      StoreCp932(line, Table(table).entries[line.number][count], kAdvisorLineBytes, sourceName,
                 problems);
    }
    ++count;
  });
  // Every entry is wrapped, even one that was never given; its remark is empty and stores nothing.
  if (english)
    for (int table = 0; table < kTableCount; ++table)
      for (int entry = 0; entry < Table(table).count; ++entry)
        StoreWrapped(remarks[table][entry], remarkLines[table][entry],
                     Table(table).entries[entry], sourceName, problems);
  // An entry with no line at all is reported by its section and index, e.g. "[chat 4] is missing".
  for (int table = 0; table < kTableCount; ++table)
    for (int entry = 0; entry < Table(table).count; ++entry)
      if (given[table][entry] == 0)
        problems += std::string(sourceName) + ": [" + Table(table).name + " " +
                    std::to_string(entry) + "] is missing\n";
  return problems;
}

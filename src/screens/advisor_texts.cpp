#include "screens/advisor_texts.h"

#include <cstring>

#include "screens/text_source.h"

AdvisorTextTables AdvisorTexts;

namespace {

constexpr char kSourceName[] = "advisor.txt";

struct TableInfo {
  const char* name;
  AdvisorEntry* entries;
  int count;
};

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

}  // namespace

const char* AdvisorLine(int table, int entry, int line) {
  TableInfo t = Table(table);
  if (entry < 0 || entry >= t.count || line < 0 || line >= kAdvisorLines) return "";
  return t.entries[entry][line];
}

std::string LoadAdvisorTexts(std::string_view source) {
  std::memset(&AdvisorTexts, 0, sizeof AdvisorTexts);
  // Lines given so far, per table and entry.
  int given[kTableCount][kAdviceEntries] = {};
  std::string problems;
  ForEachTextLine(source, kSourceName, problems, [&](const TextLine& line) {
    int table = 0;
    while (table < kTableCount && line.table != Table(table).name) ++table;
    if (table == kTableCount || line.number < 0 || line.number >= Table(table).count) {
      ReportTextProblem(kSourceName, line.lineNumber, "no such entry", problems);
      return;
    }
    int& count = given[table][line.number];
    if (line.key != "line" || count == kAdvisorLines) {
      ReportTextProblem(kSourceName, line.lineNumber,
                        line.key != "line" ? "unknown key" : "more than three lines", problems);
      return;
    }
    StoreCp932(line, Table(table).entries[line.number][count], kAdvisorLineBytes, kSourceName,
               problems);
    ++count;
  });
  for (int table = 0; table < kTableCount; ++table)
    for (int entry = 0; entry < Table(table).count; ++entry)
      if (given[table][entry] == 0)
        problems += std::string(kSourceName) + ": [" + Table(table).name + " " +
                    std::to_string(entry) + "] is missing\n";
  return problems;
}

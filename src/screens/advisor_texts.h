// The advisor's remarks: CP932 texts of three zero-terminated lines of 100 bytes per entry, filled
// at start-up (and at a change of language) from content/texts/advisor.txt, or advisor.en.txt in
// English. An empty line is a zero byte.
#pragma once

#include <string>
#include <string_view>

#include "language/language.h"

constexpr int kAdvisorLineBytes = 100;
constexpr int kAdvisorLines = 3;
// Her text box: lines start at x 50 and must end by x 630, inside the box's margin.
constexpr int kAdvisorTextWidth = 580;
// The typing covers 98 bytes of a line (49 full-width characters).
constexpr int kAdvisorTypedBytes = 98;
// Entries in use: advice 0 (a locked stage), 1 (a quest stage) and 2..51 (built-in stages 1..50);
// the chat is picked by RandInt(9), the clear and game-over remarks by RandInt(2).
constexpr int kAdviceEntries = 52;
constexpr int kChatEntries = 10;
constexpr int kClearEntries = 3;
constexpr int kGameOverEntries = 3;

enum AdvisorTableNumber { TableAdvice = 0, TableChat = 1, TableClear = 2, TableGameOver = 3 };

using AdvisorEntry = char[kAdvisorLines][kAdvisorLineBytes];

// Lifetime: the whole run; read-only once LoadAdvisorTexts has run.
struct AdvisorTextTables {
  AdvisorEntry AdviceTable[kAdviceEntries];
  AdvisorEntry ChatTable[kChatEntries];
  AdvisorEntry ClearTable[kClearEntries];
  AdvisorEntry GameOverTable[kGameOverEntries];
};

extern AdvisorTextTables AdvisorTexts;

// Line `line` of entry `entry` of table `table` (TableAdvice..TableGameOver); "" outside the tables.
const char* AdvisorLine(int table, int entry, int line);

// Fills the tables from the UTF-8 source (sections "advice", "chat", "clear", "gameover", each
// line a "line=" key). A Japanese source gives the three lines as they are typed; an English one
// gives the remark in up to three pieces, which are joined and wrapped at the spaces between words
// into at most three lines that fit her text box (measured with the kit's font). Returns the
// problems found, one a line; "" when there are none.
std::string LoadAdvisorTexts(std::string_view source, int language = LanguageJapanese);

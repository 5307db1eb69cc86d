// The screens' texts: the sources in content/texts load cleanly into their CP932 slots, every row
// quoted for the game is exact, and damaged sources are reported.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "language/cp932.h"
#include "screens/advisor_texts.h"
#include "screens/quest_texts.h"
#include "screens/screen_texts.h"

namespace {

// Converts one advisor line from its CP932 slot to UTF-8, so that it can be compared with the
// UTF-8 literals below; `line` runs from 0 to 2.
std::string Advisor(int table, int entry, int line) {
  return Cp932ToUtf8(AdvisorLine(table, entry, line));
}

}  // namespace

// An empty string means no problem was reported; otherwise the returned text lists the problems
// and appears in the failure message.
TEST(ScreenTexts, TheSourcesLoadWithoutProblems) { EXPECT_EQ(LoadScreenTexts(), ""); }

TEST(ScreenTexts, TheQuotedAdvisorRowsAreExact) {
  // ASSERT rather than EXPECT, because after a failed load the slots compared below hold nothing
  // meaningful.
  ASSERT_EQ(LoadScreenTexts(), "");
  struct Row {
    int table, entry;
    // An empty string marks an unused line, and the slot must then be empty too.
    const char* lines[3];
  };
  const Row rows[] = {
      {TableAdvice, 0, {"先のステージの助言を訊く前に、前のステージをクリアしろよな。", "話はそれからだからな？", ""}},
      {TableAdvice, 1, {"Ｑステージの助言はできないからな。", "そんなくらい自力でなんとかなるだろ？", ""}},
      {TableAdvice, 2, {"基本的な操作くらい覚えたら？", "ＺかＸで玉を発射、Ｃかクリックでバーを一番下まで瞬間移動、", "Ｖでボム使用だからな、ちゃんと覚えろよ。"}},
      {TableChat, 0, {"今、あたしのアホ毛が邪魔だって思っただろ？", "別にいいだろ？", "それより、あたしの存在に感謝しろよな！"}},
      {TableClear, 0, {"あ、クリアできた？", "あたしの助言のおかげでクリアできたものだな。", "感謝しろよな。"}},
      {TableGameOver, 2, {"ゲームオーバーね。仕方ない。", "玉を２０個やるよ。次こそはやられんなよ？", ""}},
  };
  // Table and entry are streamed with each mismatch so that the failing row can be found among the
  // six.
  for (const Row& r : rows)
    for (int line = 0; line < 3; ++line)
      EXPECT_EQ(Advisor(r.table, r.entry, line), r.lines[line]) << r.table << "/" << r.entry;
}

TEST(ScreenTexts, TheQuotedQuestTextsAreExact) {
  ASSERT_EQ(LoadScreenTexts(), "");
  const QuestTextTable& t = QuestTexts;
  EXPECT_EQ(Cp932ToUtf8(t.QuestTitleText[1]), "お試しクエスト(1)");
  EXPECT_EQ(Cp932ToUtf8(t.QuestGoalText[1]), "右のブロックを30個破壊");
  EXPECT_EQ(Cp932ToUtf8(t.QuestRewardText[1]), "ボム２個");
  EXPECT_EQ(Cp932ToUtf8(t.QuestTitleText[5]), "裏世界も知りたいものだ");
  EXPECT_EQ(Cp932ToUtf8(t.QuestGoalText[5]), "Qステージ01のクリア");
  EXPECT_EQ(Cp932ToUtf8(t.QuestRewardText[5]), "ボム１個");
  EXPECT_EQ(Cp932ToUtf8(t.QuestGoalText[9]), "受注後にステージ20のクリア");
  EXPECT_EQ(Cp932ToUtf8(t.QuestRewardText[9]), "経験値+250");
  EXPECT_EQ(Cp932ToUtf8(t.RepeatRuleText[2]), "３回のみクリア可能");
  char number[64];
  // QuestNumberFormat is used as a printf format taking two ints; with 3 and 12 it must give
  // "クエストNo 3/12" within the 64-byte buffer.
  std::snprintf(number, sizeof number, t.QuestNumberFormat, 3, 12);
  EXPECT_EQ(Cp932ToUtf8(number), "クエストNo 3/12");
}

// The typing shows two bytes a frame, so a single-byte character would be split from the next.
TEST(ScreenTexts, EveryAdvisorLineIsFullWidthAndFitsTheTextBox) {
  ASSERT_EQ(LoadScreenTexts(), "");
  // The order must follow the table numbers 0 to 3 that AdvisorLine takes, since counts[table]
  // bounds the entry index.
  const int counts[] = {kAdviceEntries, kChatEntries, kClearEntries, kGameOverEntries};
  for (int table = 0; table < 4; ++table) {
    for (int entry = 0; entry < counts[table]; ++entry) {
      for (int line = 0; line < 3; ++line) {
        const char* text = AdvisorLine(table, entry, line);
        const size_t length = std::strlen(text);
        // 70 bytes is 35 two-byte characters.
        EXPECT_LE(length, 70u) << table << "/" << entry << "/" << line;
        // Stepping by two checks the first byte of each pair, so an ASCII byte at an even offset
        // fails here; ASSERT stops at the first bad line.
        for (size_t i = 0; i < length; i += 2)
          ASSERT_TRUE(IsCp932LeadByte(static_cast<unsigned char>(text[i])))
              << table << "/" << entry << "/" << line << " byte " << i;
      }
    }
  }
}

TEST(ScreenTexts, DamagedSourcesAreReportedWithTheirLine) {
  struct Case {
    const char* source;
    const char* problem;
  };
  const Case cases[] = {
      {"line=あ\n", "advisor.txt:1: text outside an entry"},
      {"[chat 0\nline=あ\n", "advisor.txt:1: bad entry header"},
      {"[chat 10]\nline=あ\n", "advisor.txt:2: no such entry"},
      {"[chat x]\n", "bad entry header"},
      {"[chat 0]\nあ\n", "advisor.txt:2: expected key=value"},
      {"[chat 0]\nline=a\nline=b\nline=c\nline=d\n", "advisor.txt:5: more than three lines"},
      {"[chat 0]\nsay=a\n", "advisor.txt:2: unknown key"},
      {"[chat 0]\nline=😀\n", "advisor.txt:2: a character has no CP932 form"},
      {"", "[gameover 2] is missing"},
  };
  for (const Case& c : cases)
    EXPECT_NE(LoadAdvisorTexts(c.source).find(c.problem), std::string::npos) << c.source;
  EXPECT_NE(LoadQuestTexts("[quest 31]\ntitle=x\n").find("quests.txt:2: no such quest"),
            std::string::npos);
  EXPECT_NE(LoadQuestTexts("[quest 1]\ntitle=x\ntitle=y\n").find("quests.txt:3: given too often"),
            std::string::npos);
  EXPECT_NE(LoadQuestTexts("[quest 1]\nsubtitle=x\n").find("quests.txt:2: unknown key"),
            std::string::npos);
  // The broken loads overwrite the shared text slots, so the real sources are loaded again for
  // later tests; the result is not checked.
  LoadScreenTexts();
}

TEST(ScreenTexts, ALineTooLongIsCutAtAWholeCharacter) {
  std::string source = "[chat 0]\nline=a";
  // With the "a", the line is 121 bytes in all.
  for (int i = 0; i < 60; ++i) source += "あ";  // 1 + 120 bytes
  const std::string problems = LoadAdvisorTexts(source);
  EXPECT_NE(problems.find("advisor.txt:2: longer than 99 bytes"), std::string::npos);
  // "a" and 49 characters fill 99 bytes; the terminating zero is the 100th.
  EXPECT_EQ(std::strlen(AdvisorLine(TableChat, 0, 0)), 99u);
  // Restores the real texts, as at the end of the previous test.
  LoadScreenTexts();
}

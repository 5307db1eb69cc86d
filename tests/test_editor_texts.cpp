// The stage editor's texts: content/texts/editor.txt loads cleanly, every block kind has its legend
// line and every palette kind its locked line, and damaged sources are reported.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/editor_texts.h"
#include "language/cp932.h"

TEST(EditorTexts, EveryKindHasItsLegendLineAndTheSourceLoadsCleanly) {
  ASSERT_EQ(LoadEditorTexts(), "");
  const EditorTextTable& t = EditorTexts;
  for (int kind = 0; kind <= kLastBlockKind; ++kind) {
    const std::string line = Cp932ToUtf8(t.KindLine[kind]);
    EXPECT_EQ(line.rfind("No." + std::to_string(kind) + " ", 0), 0u) << line;
    EXPECT_NE(line.find("："), std::string::npos) << line;  // a name, then what it does
  }
  for (int kind = 0; kind < kPaletteKinds; ++kind)
    EXPECT_EQ(Cp932ToUtf8(t.LockedLine[kind]).rfind("No." + std::to_string(kind) + " 未解放", 0), 0u);
  EXPECT_EQ(Cp932ToUtf8(t.LockedLine[20]), "No.20 未解放。クエスト6の報酬で使えるようになる");
  EXPECT_EQ(Cp932ToUtf8(t.LockedLine[120]), "No.120 未解放。このブロックは使えない");
  EXPECT_EQ(Cp932ToUtf8(t.SaveQuestion).find('\n') != std::string::npos, true);
}

TEST(EditorTexts, DamagedSourcesAreReported) {
  struct Case {
    const char* source;
    const char* problem;
  };
  std::string tooLong = "[kind 0]\nlast=299\nname=x\ntext=";
  for (int i = 0; i < 40; ++i) tooLong += "あ";
  const Case cases[] = {
      {"[kind 0]\nlast=9\nname=a\ntext=b\n[kind 5]\nname=c\ntext=d\n",
       "kinds left out or given twice"},
      {"[kind 0]\nlast=9\nname=a\ntext=b\n", "the kinds do not run to 299"},
      {"[kind 0]\nlast=300\n", "editor.txt:2: bad last kind"},
      {"[kind 0]\nlast=10\nname=a\ntext=b\n", "editor.txt:4: kinds that behave differently"},
      {"[kind 89]\nlast=90\nname=a\ntext=b\n", "editor.txt:4: kinds that behave differently"},
      {"[kind 0]\nname=a\nname=b\n", "editor.txt:3: given twice"},
      {"[kind 0]\nlast=299\ntext=b\n", "a kind needs a name and a text"},
      {"[locked 0]\ntext=no number\n", "[locked 0] needs one %d"},
      {"[check 0]\ntext=%s and %d\n", "a [check] is missing or needs 2 %d"},
      {"[button 8]\ntext=x\n", "editor.txt:2: no such entry or key"},
      {"[speech 0]\ntext=x\n", "editor.txt:2: no such table"},
      {"[question 0]\nline=a\n", "the question needs two lines"},
      {tooLong.c_str(), "editor.txt:4: longer than 84 bytes"},
  };
  for (const Case& c : cases)
    EXPECT_NE(LoadEditorTexts(c.source).find(c.problem), std::string::npos) << c.source;
  // A line that does not fit is cut at a whole character, within its slot.
  LoadEditorTexts(tooLong);
  EXPECT_LE(std::strlen(EditorTexts.KindLine[0]), 84u);
  LoadEditorTexts();
}

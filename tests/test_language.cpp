// English: the picture lookup in the English tree (folder and pack) with its reload in place, the
// English texts loading cleanly, the texts of both languages fitting their boxes in the face each
// is drawn in, the word wrap, and the advisor typing whole letters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support_host.h"
#include "editor/editor_texts.h"
#include "language/language.h"
#include "platform/asset_path.h"
#include "language/cp932.h"
#include "platform/file_layer.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/platform_state.h"
#include "screens/advisor_texts.h"
#include "language/embedded_texts.h"
#include "screens/quest_texts.h"
#include "screens/screen_texts.h"
#include "screens/stage_select.h"
#include "language/word_wrap.h"
#include "replay/replay_flow.h"
#include "settings/settings_rows.h"
#include "screens/language_change.h"
#include "screens/settings_screen.h"
#include "support_screens.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Every test here chooses English; the next test finds Japanese and its texts again.
class English : public ::testing::Test {
 protected:
  void SetUp() override { Language.Chosen = LanguageEnglish; }
  void TearDown() override {
    ResetLanguage();
    LoadScreenTexts();
    LoadEditorTexts();
  }
};

bool AsciiOnly(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// The width of a CP932 text in the face the game draws English in.
int Width(const char* cp932) { return GfxTextWidth(cp932); }

}  // namespace

TEST(EnglishPicturePath, TheVariantSitsUnderImageEn) {
  const std::pair<const char*, const char*> cases[] = {
      {"image/Menu/Logo01.png", "image/en/Menu/Logo01.png"},
      {"image\\StageBack\\Error.jpg", "image/en/StageBack\\Error.jpg"},
      {"IMAGE/a.png", "IMAGE/en/a.png"},
      {"System/System001.bdst", ""},
      {"images/a.png", ""},
      {"image", ""},
      {"image/", "image/en/"},
  };
  for (const auto& [path, variant] : cases) EXPECT_EQ(EnglishPicturePath(path), variant) << path;
}

TEST_F(English, APictureComesFromTheEnglishTreeWhenThereAndBackInPlaceOnAChange) {
  TempDir dir;
  const std::string loose = dir / "loose";
  WritePicture(loose, "image/Menu/Worded.png", 4, 2);
  WritePicture(loose, "image/en/Menu/Worded.png", 6, 2);
  WritePicture(loose, "image/Menu/Plain.png", 4, 2);
  const std::vector<std::string> folders = {loose, dir / "packed"};
#ifdef MIRUBANE_PACK
  fs::create_directories(folders[1]);
  ASSERT_EQ(RunProgram({MIRUBANE_PACK, "build", loose + "/image", folders[1] + "/image.pack"},
                       dir / "out.txt", dir / "err.txt"),
            0);
#endif
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  FileSetArchiveExtension("pack");
  HostOptions host;
  host.headless = true;
  host.noDraw = true;
  HostConfigure(host);
  for (const std::string& folder : folders) {
    if (!fs::exists(folder)) continue;
    SCOPED_TRACE(folder);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    Language.Chosen = LanguageEnglish;
    const int worded = GfxLoadImage("image/Menu/Worded.png", 1);
    const int plain = GfxLoadImage("image\\Menu\\Plain.png", 1);
    ASSERT_GE(worded, 0);
    ASSERT_GE(plain, 0);
    EXPECT_STREQ(ImageFileOf(worded), "image/en/Menu/Worded.png");
    EXPECT_STREQ(ImageFileOf(plain), "image\\Menu\\Plain.png");
    Language.Chosen = LanguageJapanese;
    GfxReloadForLanguage();
    EXPECT_STREQ(ImageFileOf(worded), "image/Menu/Worded.png");
    EXPECT_STREQ(ImageFileOf(plain), "image\\Menu\\Plain.png");
    Language.Chosen = LanguageEnglish;
    GfxReloadForLanguage();
    EXPECT_STREQ(ImageFileOf(worded), "image/en/Menu/Worded.png");
    // A damaged English variant falls back to the Japanese picture.
    if (folder == loose) {
      WriteBytes(fs::path(loose) / "image/en/Menu/Plain.png", {'n', 'o', 't'});
      const int damaged = GfxLoadImage("image/Menu/Plain.png", 1);
      ASSERT_GE(damaged, 0);
      EXPECT_STREQ(ImageFileOf(damaged), "image/Menu/Plain.png");
    }
    FileLayerShutdown();
    FileSetArchiveExtension("pack");
  }
  ASSERT_EQ(chdir(previous), 0);
}

TEST(WordWrap, BreaksAtSpacesWithinTheWidthAndTheBytes) {
  // One pixel a byte makes the widths easy to follow.
  auto bytes = [](const std::string& s) { return static_cast<int>(s.size()); };
  auto unknown = [](const std::string&) { return -1; };
  struct Case {
    const char* text;
    int width;
    size_t maxBytes;
    bool measured;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", 7, 99, true, {"one two", "three"}},
      {"  one   two  ", 20, 99, true, {"one two"}},
      {"one two three", 99, 9, true, {"one two", "three"}},
      {"one two three", 99, 9, false, {"one two", "three"}},
      {"abcdefghij k", 4, 99, true, {"abcd", "efgh", "ij k"}},
      {"", 10, 99, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto lines = c.measured ? WrapWords(c.text, c.width, c.maxBytes, bytes)
                                  : WrapWords(c.text, c.width, c.maxBytes, unknown);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(English, TheTextsLoadCleanlyInAsciiAndSayWhatTheJapaneseSay) {
  for (EmbeddedTextKind kind : {EmbeddedAdvisor, EmbeddedQuests, EmbeddedEditor}) {
    const EmbeddedText text = EmbeddedTextOf(kind, LanguageEnglish);
    EXPECT_TRUE(AsciiOnly(std::string(text.source))) << text.name;
  }
  ASSERT_EQ(LoadScreenTexts(), "");
  ASSERT_EQ(LoadEditorTexts(), "");
  const QuestTextTable& q = QuestTexts;
  EXPECT_STREQ(q.QuestGoalText[1], "Break 30 of the blocks shown");
  EXPECT_STREQ(q.QuestGoalText[9], "Clear stage 20 after accepting this quest");
  EXPECT_STREQ(q.QuestRewardText[24], "10 bombs, 2 spare lives, 1000 EXP, 26 new blocks");
  char number[64];
  std::snprintf(number, sizeof number, q.QuestNumberFormat, 3, 12);
  EXPECT_STREQ(number, "Quest 3 of 12");
  EXPECT_STREQ(EditorTexts.KindLine[80], "No.80 Heart block: One more life (up to 9). Not needed to clear");
  EXPECT_STREQ(EditorTexts.LockedLine[20], "No.20 Locked. Quest 6's reward unlocks it");
}

namespace {

// The numbers written in a UTF-8 text, full-width digits read as digits, in order.
std::vector<std::string> NumbersIn(const std::string& text) {
  std::vector<std::string> numbers;
  std::string current;
  for (size_t i = 0; i <= text.size(); ++i) {
    char digit = 0;
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      digit = text[i];
    } else if (i + 2 < text.size() && text.compare(i, 2, "\xEF\xBC") == 0 &&
               static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
               static_cast<unsigned char>(text[i + 2]) <= 0x99) {
      digit = static_cast<char>('0' + static_cast<unsigned char>(text[i + 2]) - 0x90);
      i += 2;
    }
    if (digit) {
      current += digit;
    } else if (!current.empty()) {
      numbers.push_back(current);
      current.clear();
    }
  }
  return numbers;
}

}  // namespace

TEST_F(English, EachQuestsGoalAndRewardCarryTheJapaneseNumbers) {
  QuestTextTable japanese;
  ASSERT_EQ(LoadQuestTexts(EmbeddedTextOf(EmbeddedQuests, LanguageJapanese).source), "");
  std::memcpy(&japanese, &QuestTexts, sizeof japanese);
  ASSERT_EQ(LoadQuestTexts(EmbeddedTextOf(EmbeddedQuests, LanguageEnglish).source, LanguageEnglish),
            "");
  for (int quest = 1; quest < kQuestRecords; ++quest) {
    SCOPED_TRACE(quest);
    EXPECT_EQ(NumbersIn(QuestTexts.QuestGoalText[quest]),
              NumbersIn(Cp932ToUtf8(japanese.QuestGoalText[quest])));
    EXPECT_EQ(NumbersIn(QuestTexts.QuestRewardText[quest]),
              NumbersIn(Cp932ToUtf8(japanese.QuestRewardText[quest])));
  }
}

// Each test chooses one language in turn; the next test finds Japanese and its texts again.
class EveryLanguage : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    Language.Chosen = GetParam();
    ASSERT_EQ(LoadScreenTexts(), "");
    ASSERT_EQ(LoadEditorTexts(), "");
    ASSERT_GT(Width("Wide"), 0) << "no font";
  }
  void TearDown() override {
    ResetLanguage();
    LoadScreenTexts();
    LoadEditorTexts();
  }
};

INSTANTIATE_TEST_SUITE_P(Both, EveryLanguage,
                         ::testing::Values(LanguageJapanese, LanguageEnglish),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == LanguageEnglish ? "English"
                                                                            : "Japanese");
                         });

namespace {

// A text of the game's code page that fits `room` pixels in the face it is drawn in.
void ExpectFits(const std::string& cp932, int room) {
  EXPECT_LE(Width(cp932.c_str()), room) << Cp932ToUtf8(cp932.c_str());
}

}  // namespace

// Every text the game draws at run time, measured in the face it is drawn in, against the room
// its place on the screen leaves (docs/screens.md): the advisor's box, the quest panel's rows up
// to the block pictures, the stamp and the active mark, the editor's legend box and its numbers,
// the replay's marker.
TEST_P(EveryLanguage, EveryTextFitsItsBox) {
  const int tables[] = {kAdviceEntries, kChatEntries, kClearEntries, kGameOverEntries};
  for (int table = 0; table < 4; ++table)
    for (int entry = 0; entry < tables[table]; ++entry)
      for (int line = 0; line < kAdvisorLines; ++line)
        EXPECT_LE(Width(AdvisorLine(table, entry, line)), kAdvisorTextWidth)
            << table << "/" << entry << "/" << line;

  const QuestTextTable& q = QuestTexts;
  for (int quest = 1; quest < kQuestRecords; ++quest) {
    SCOPED_TRACE(quest);
    ExpectFits(q.QuestTitleText[quest], 735 - 280 - 8);  // the quest number at x 735
    ExpectFits(q.QuestClientText[quest], 735 - 280 - 8);
    ExpectFits(q.QuestGoalText[quest], 730 - 280 - 8);   // the blocks from x 730
    for (const char* story : q.QuestStoryText[quest])
      ExpectFits(story, 770 - 280);  // the completion stamp around x 810
    ExpectFits(q.QuestRewardText[quest], 806 - 280 - 8);  // the active mark at x 806
  }
  for (const char* rule : q.RepeatRuleText) ExpectFits(rule, 735 - 280 - 8);
  char number[64];
  std::snprintf(number, sizeof number, q.QuestNumberFormat, 30, 30);
  ExpectFits(number, 106 + 820 - 735 - 8);  // the panel ends at x 926
  // The accepted quest's progress: its label from x 206 up to the stage's line or the first
  // block at x 280, each block's count from 36 past it up to the next block, 124 further on.
  ExpectFits(q.ProgressLabel, 280 - 206 - 6);
  for (const char* stage : q.StageProgressText) ExpectFits(stage, 806 - 280 - 8);
  for (int quest = 1; quest <= kQuestCount; ++quest)
    for (const int needed : FindQuest(quest).NeedCount) {
      std::snprintf(number, sizeof number, q.ProgressFormat, needed, needed);
      ExpectFits(number, 124 - 36 - 8);
    }

  constexpr int kLegendWidth = 688 - 20;
  const EditorTextTable& e = EditorTexts;
  std::vector<std::string> legend = {e.UnknownLine, e.HintLine,
                                     std::string(e.SavedWords) + "stage-01.bdst"};
  for (const auto& line : e.KindLine) legend.push_back(line);
  for (const auto& line : e.LockedLine) legend.push_back(line);
  for (const auto& line : e.ButtonLine) legend.push_back(line);
  for (int f = FindingNeverClears; f <= FindingTrap; ++f) legend.push_back(e.FindingLine[f]);
  for (const auto& format : e.CheckFormat) {
    char line[256];
    std::snprintf(line, sizeof line, format, 550, 550);
    legend.push_back(line);
  }
  for (const std::string& line : legend) ExpectFits(line, kLegendWidth);
  // The editor's numbers: a kind over its 32-pixel tile from x + 1, the ball steps in their box
  // from x 4 to 31, the bar's half-width on the bottom row from x 3, left of the grid at x 32.
  ExpectFits("299", 31);
  ExpectFits(std::to_string(kMaxBallSteps), 31 - 4);
  ExpectFits(std::to_string(kMaxBarHalfWidth), 32 - 3);

  // The replay's marker: the status up to the keys at x 330, the keys up to the box's end.
  for (const bool paused : {false, true})
    for (const int speed : {1, 2, 4}) {
      char status[32];
      FormatReplayStatus(status, sizeof status, paused, speed);
      ExpectFits(status, 330 - 112 - 8);
    }
  ExpectFits(Utf8ToCp932(kReplayMarkerKeys.Pick()), 732 - 330 - 8);
}

// The settings screen's rows: the label up to the row's divider (x 356), the value between the
// arrows (x 392..640, the free window's size at its widest), the help lines in their panel
// (x 708..988). In English each text is ASCII only but for the name of Japanese, which is
// written in its own script.
TEST_P(EveryLanguage, TheSettingsTextsFitTheirColumns) {
  const bool english = GetParam() == LanguageEnglish;
  auto expectFits = [english](const BilingualText& utf8, int limit, bool ascii = true) {
    const std::string text = Utf8ToCp932(utf8.Pick());
    if (english && ascii) {
      EXPECT_TRUE(AsciiOnly(text)) << utf8.english;
    }
    char line[128];
    std::snprintf(line, sizeof line, text.c_str(), 16384, 16384);
    EXPECT_LE(Width(line), limit) << utf8.Pick();
  };
  for (const SettingsRow& row : SettingsRows()) {
    if (!row.OnScreen()) continue;
    SCOPED_TRACE(row.key);
    expectFits(row.label, 356 - 84 - 8);
    for (const BilingualText& value : row.values) {
      const bool japaneseName = row.key == "lang" && &value == &row.values[LanguageJapanese];
      expectFits(value, 640 - 392 - 8, !japaneseName);
    }
    for (const BilingualText& line : row.help)
      if (line.japanese) expectFits(line, 988 - 708);
  }
  expectFits(kSettingsMutedNote, 988 - 708);
}

TEST_F(English, TheAdvisorTypesOneWholeLetterAFrameOverBlankSpaces) {
  StartScreenUnit();
  Language.Chosen = LanguageEnglish;
  ASSERT_EQ(LoadScreenTexts(), "");
  ResetAdvisor();
  const std::string first = AdvisorLine(TableAdvice, 2, 0);
  ASSERT_GT(first.size(), 40u);
  for (size_t k = 1; k <= first.size(); ++k) {
    TypeAdvisorText(2, TableAdvice);
    const std::string shown = Advisor.AdvisorText[0];
    ASSERT_EQ(shown.substr(0, k), first.substr(0, k)) << k;
    // Blank to the typed length: no stray byte of a full-width space shows after the letters.
    ASSERT_EQ(shown.substr(k), std::string(shown.size() - k, ' ')) << k;
  }
  TypeAdvisorText(2, TableAdvice);
  EXPECT_STREQ(Advisor.AdvisorText[0], first.c_str());
}

TEST_F(English, AChangeOfLanguageRereadsTheTextsAtOnce) {
  Language.Chosen = LanguageJapanese;
  StartScreenUnit();
  LoadEditorTexts();
  ChangeLanguage(LanguageEnglish);
  EXPECT_STREQ(QuestTexts.QuestNumberFormat, "Quest %d of %d");
  EXPECT_STREQ(EditorTexts.HintLine, "P: test play   C: check   M: mirror   Ctrl+Z/Y: undo/redo");
  EXPECT_EQ(std::string(AdvisorLine(TableChat, 1, 0)).rfind("Pick a stage", 0), 0u);
  ChangeLanguage(LanguageJapanese);
  EXPECT_EQ(Cp932ToUtf8(QuestTexts.QuestNumberFormat), "クエストNo %d/%d");
  EXPECT_EQ(Cp932ToUtf8(AdvisorLine(TableChat, 1, 0)), "ステージを選んだらエンターで始まるぞ。");
}

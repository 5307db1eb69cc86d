/*
 * Fills QuestTexts for one language. It clears the table and then stores the board's fixed labels,
 * converted to CP932. It then reads each source line into the title, client, goal, two story lines
 * and reward of its quest. It counts the keys each quest is given, so that it can report repeated
 * keys, unknown keys, lines for no such quest and quests that lack a key. The problems are
 * collected into one string, with each problem ending in a newline.
 */
#include "screens/quest_texts.h"

#include <cstring>

#include "language/cp932.h"
#include "language/text_source.h"

QuestTextTable QuestTexts;

namespace {

constexpr char kSourceName[] = "quests.txt";
constexpr BilingualText kRepeatRules[3] = {{"１回のみクリア可能", "Can be cleared once"},
                                           {"何回でもクリア可能", "Can be cleared any number of times"},
                                           {"３回のみクリア可能", "Can be cleared three times"}};
constexpr BilingualText kNumberFormat = {"クエストNo %d/%d", "Quest %d of %d"};
constexpr BilingualText kProgressLabel = {"進み具合", "So far"};
constexpr char kProgressFormat[] = "%d / %d";
constexpr BilingualText kStageProgress[2] = {{"ステージはまだクリアしていません", "Stage not cleared yet"},
                                             {"ステージをクリアしました！", "Stage cleared!"}};

const char* Label(const BilingualText& label, int language) {
  return language == LanguageEnglish ? label.english : label.japanese;
}

// strncpy leaves no terminator when the text fills the slot, so the last byte is always set to 0,
// and a longer text is cut to size - 1 bytes.
void StoreLabel(const char* utf8, char* slot, size_t size) {
  std::string cp932 = Utf8ToCp932(utf8);
  std::strncpy(slot, cp932.c_str(), size - 1);
  slot[size - 1] = 0;
}

// Which keys each quest was given, to report what is missing.
struct GivenKeys {
  int title = 0, client = 0, goal = 0, story = 0, reward = 0;
};

}  // namespace

std::string LoadQuestTexts(std::string_view source, int language) {
  const char* sourceName = language == LanguageEnglish ? "quests.en.txt" : "quests.txt";
  QuestTextTable& t = QuestTexts;
  // The table is zeroed first, so a slot never given reads as an empty text, and a reload after a
  // change of language keeps nothing of the last one.
  std::memset(&t, 0, sizeof t);
  for (int rule = 0; rule < 3; ++rule)
    StoreLabel(Label(kRepeatRules[rule], language), t.RepeatRuleText[rule],
               sizeof t.RepeatRuleText[rule]);
  StoreLabel(Label(kNumberFormat, language), t.QuestNumberFormat, sizeof t.QuestNumberFormat);
  StoreLabel(Label(kProgressLabel, language), t.ProgressLabel, sizeof t.ProgressLabel);
  StoreLabel(kProgressFormat, t.ProgressFormat, sizeof t.ProgressFormat);
  for (int cleared = 0; cleared < 2; ++cleared)
    StoreLabel(Label(kStageProgress[cleared], language), t.StageProgressText[cleared],
               sizeof t.StageProgressText[cleared]);

  // Indexed by quest number, and entry 0 stays unused.
  GivenKeys given[kQuestRecords] = {};
  std::string problems;
  ForEachTextLine(source, sourceName, problems, [&](const TextLine& line) {
    if (line.table != "quest" || line.number < 1 || line.number >= kQuestRecords) {
      ReportTextProblem(sourceName, line.lineNumber, "no such quest", problems);
      return;
    }
    const int q = line.number;
    GivenKeys& g = given[q];
    // A key given more than `most` times is reported and its text dropped, while the earlier ones
    // stay stored.
    auto store = [&](int& count, int most, char* slot, size_t size) {
      if (count == most) {
        ReportTextProblem(sourceName, line.lineNumber, "given too often", problems);
        return;
      }
      StoreCp932(line, slot, size, sourceName, problems);
      ++count;
    };
    if (line.key == "title")
      store(g.title, 1, t.QuestTitleText[q], sizeof t.QuestTitleText[q]);
    else if (line.key == "client")
      store(g.client, 1, t.QuestClientText[q], sizeof t.QuestClientText[q]);
    else if (line.key == "goal")
      store(g.goal, 1, t.QuestGoalText[q], sizeof t.QuestGoalText[q]);
    else if (line.key == "story")
      store(g.story, 2, t.QuestStoryText[q][g.story % 2], sizeof t.QuestStoryText[q][0]);
    else if (line.key == "reward")
      store(g.reward, 1, t.QuestRewardText[q], sizeof t.QuestRewardText[q]);
    else
      ReportTextProblem(sourceName, line.lineNumber, "unknown key", problems);
  });
  for (int q = 1; q < kQuestRecords; ++q) {
    const GivenKeys& g = given[q];
    // A quest is reported once here if any one of its keys was never given.
    if (g.title == 0 || g.client == 0 || g.goal == 0 || g.story == 0 || g.reward == 0)
      problems += std::string(sourceName) + ": [quest " + std::to_string(q) +
                  "] lacks a title, client, goal, story or reward\n";
  }
  return problems;
}

// The quests' texts and the quest board's labels: CP932, zero-terminated, in fixed slots, filled
// at start-up and at a change of language (the quests' from content/texts/quests.txt, or
// quests.en.txt in English).
#pragma once

#include <string>
#include <string_view>

#include "language/language.h"
#include "quests/quest_table.h"


// Lifetime: the whole run; read-only once LoadQuestTexts has run.
struct QuestTextTable {
  char QuestTitleText[kQuestRecords][50];
  char QuestClientText[kQuestRecords][40];  // who asks
  char QuestGoalText[kQuestRecords][100];
  char QuestStoryText[kQuestRecords][2][100];
  char QuestRewardText[kQuestRecords][100];
  char RepeatRuleText[3][40];     // by repeat rule 0, 1, 2
  char QuestNumberFormat[40];     // "クエストNo %d/%d"
  char ProgressLabel[20];         // "進み具合", before the accepted quest's progress
  char ProgressFormat[20];        // "%d / %d" blocks broken of those asked for
  char StageProgressText[2][40];  // a stage quest's stage not yet cleared, cleared
};

extern QuestTextTable QuestTexts;

// Fills the table from the UTF-8 source (sections "quest 1".."quest 30" with the keys title,
// client, goal, story (twice) and reward). Returns the problems found; "" when there are none.
std::string LoadQuestTexts(std::string_view source, int language = LanguageJapanese);

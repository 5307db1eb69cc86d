/*
 * Loads the advisor's texts and the quests' texts from the compiled-in sources in the chosen
 * language, and returns their problems joined, the advisor's first.
 */
#include "screens/screen_texts.h"

#include "language/language.h"
#include "screens/advisor_texts.h"
#include "language/embedded_texts.h"
#include "screens/quest_texts.h"

std::string LoadScreenTexts() {
  const int language = Language.Chosen;
  return LoadAdvisorTexts(EmbeddedTextOf(EmbeddedAdvisor, language).source, language) +
         LoadQuestTexts(EmbeddedTextOf(EmbeddedQuests, language).source, language);
}

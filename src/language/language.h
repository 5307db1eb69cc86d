// The language the player reads: Japanese (the game as it always was) or English. Only the texts
// and the worded pictures change with it; saves, stage files and replays never depend on it.
#pragma once

#include <string_view>

enum LanguageChoice : int { LanguageJapanese = 0, LanguageEnglish = 1 };

// Lifetime: the whole process. Set from the command line (or the settings) before the game starts
// and by a change of setting while it runs; a new session of the same process keeps it. Reset with
// `ResetLanguage()`.
struct LanguageState {
  int Chosen = LanguageJapanese;
};

extern LanguageState Language;

void ResetLanguage();
inline bool EnglishChosen() { return Language.Chosen == LanguageEnglish; }

// The text form of a choice: "ja" or "en".
const char* LanguageName(int choice);
// Reads "ja" or "en" into `choice`; false (and `choice` unchanged) for anything else.
bool ParseLanguageName(std::string_view text, int& choice);

// One text in both languages, picked by the choice.
struct BilingualText {
  const char* japanese;
  const char* english;
  const char* Pick() const { return EnglishChosen() ? english : japanese; }
};

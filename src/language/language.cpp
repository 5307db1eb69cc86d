/*
 * Holds the process's language choice and turns a choice into "ja" or "en" and back.
 */
#include "language/language.h"

LanguageState Language;

namespace {
constexpr LanguageState kDefaults;
}  // namespace

void ResetLanguage() { Language = kDefaults; }

// Any choice but English is named "ja".
const char* LanguageName(int choice) { return choice == LanguageEnglish ? "en" : "ja"; }

bool ParseLanguageName(std::string_view text, int& choice) {
  if (text == "ja") {
    choice = LanguageJapanese;
  } else if (text == "en") {
    choice = LanguageEnglish;
  } else {
    return false;
  }
  return true;
}

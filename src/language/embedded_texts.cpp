/*
 * Returns the compiled-in source of one kind of text in one language, with the file name that
 * messages should give for it. Any language other than English gets the Japanese source.
 */
#include "language/embedded_texts.h"

#include "language/language.h"

namespace {

// The view points straight into the static array, so it stays valid for the whole run.
std::string_view View(const unsigned char* bytes, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(bytes), size);
}

}  // namespace

EmbeddedText EmbeddedTextOf(EmbeddedTextKind kind, int language) {
  const bool english = language == LanguageEnglish;
  switch (kind) {
    case EmbeddedAdvisor:
      return english ? EmbeddedText{View(kAdvisorEnglishSource, kAdvisorEnglishSourceSize),
                                    "advisor.en.txt"}
                     : EmbeddedText{View(kAdvisorTextSource, kAdvisorTextSourceSize),
                                    "advisor.txt"};
    case EmbeddedQuests:
      return english ? EmbeddedText{View(kQuestEnglishSource, kQuestEnglishSourceSize),
                                    "quests.en.txt"}
                     : EmbeddedText{View(kQuestTextSource, kQuestTextSourceSize), "quests.txt"};
    case EmbeddedEditor:
      return english ? EmbeddedText{View(kEditorEnglishSource, kEditorEnglishSourceSize),
                                    "editor.en.txt"}
                     : EmbeddedText{View(kEditorTextSource, kEditorTextSourceSize), "editor.txt"};
  }
  // Reached only with a value outside the three kinds: an empty source and a null name.
  return {};
}

// The UTF-8 sources in content/texts, compiled into the program by the build (see
// cmake/EmbeddedTexts.cmake): the advisor's remarks, the quests' texts and the stage editor's, in
// Japanese (name.txt) and English (name.en.txt).
#pragma once

#include <cstddef>
#include <string_view>

extern const unsigned char kAdvisorTextSource[];
extern const size_t kAdvisorTextSourceSize;
extern const unsigned char kQuestTextSource[];
extern const size_t kQuestTextSourceSize;
extern const unsigned char kEditorTextSource[];
extern const size_t kEditorTextSourceSize;
extern const unsigned char kAdvisorEnglishSource[];
extern const size_t kAdvisorEnglishSourceSize;
extern const unsigned char kQuestEnglishSource[];
extern const size_t kQuestEnglishSourceSize;
extern const unsigned char kEditorEnglishSource[];
extern const size_t kEditorEnglishSourceSize;

enum EmbeddedTextKind { EmbeddedAdvisor, EmbeddedQuests, EmbeddedEditor };

struct EmbeddedText {
  std::string_view source;
  const char* name;  // the file's name in content/texts, for messages
};

// The source of `kind` in `language` (a LanguageChoice).
EmbeddedText EmbeddedTextOf(EmbeddedTextKind kind, int language);

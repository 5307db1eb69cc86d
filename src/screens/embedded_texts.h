// The UTF-8 sources in content/texts, compiled into the program by the build (see
// cmake/EmbeddedTexts.cmake): the advisor's remarks, the quests' texts and the stage editor's.
#pragma once

#include <cstddef>

extern const unsigned char kAdvisorTextSource[];
extern const size_t kAdvisorTextSourceSize;
extern const unsigned char kQuestTextSource[];
extern const size_t kQuestTextSourceSize;
extern const unsigned char kEditorTextSource[];
extern const size_t kEditorTextSourceSize;

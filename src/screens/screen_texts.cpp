#include "screens/screen_texts.h"

#include <string_view>

#include "screens/advisor_texts.h"
#include "screens/embedded_texts.h"
#include "screens/quest_texts.h"

namespace {

std::string_view View(const unsigned char* bytes, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(bytes), size);
}

}  // namespace

std::string LoadScreenTexts() {
  return LoadAdvisorTexts(View(kAdvisorTextSource, kAdvisorTextSourceSize)) +
         LoadQuestTexts(View(kQuestTextSource, kQuestTextSourceSize));
}

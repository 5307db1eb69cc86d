// The screens' texts, compiled in from content/texts and converted to CP932 at start-up and at a
// change of language.
#pragma once

#include <string>

// Fills the advisor's tables and the quest texts in the chosen language. Returns the problems found in the sources, one a
// line ("" when there are none); the tests keep the sources free of them.
std::string LoadScreenTexts();

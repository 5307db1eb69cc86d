// The checks that keep the English pictures complete: every picture with Japanese words has an
// English variant, no English picture carries Japanese, and the content's list of worded pictures
// names exactly the pictures drawn in both languages.
#pragma once

#include <string>

#include "jobs.h"

namespace gen {

// Throws, naming each difference, unless the list file names exactly jobs.worded.
void CheckWordedList(const Jobs& jobs, const std::string& listPath);

// Throws when the picture just drawn broke the rules above; `drewJapanese` is whether its
// lettering had Japanese characters.
void CheckLettering(const PictureJob& job, bool drewJapanese, const Jobs& jobs);

}  // namespace gen

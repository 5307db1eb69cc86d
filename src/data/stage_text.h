// The readable text form of a stage, which the stage tool compiles to .bdst and prints back, and
// from which the built-in stages are made (format: docs/stage-format.md).
#pragma once

#include <string>
#include <string_view>

#include "data/stage_record.h"

// The text form of a stage. Parsing it gives the same stage back, and any stage prints, including
// values the game itself never writes.
std::string StageToText(const StageRecordLayout& stage);
// Parses the text form into `stage`; a text without a mark line gives the user mark. On malformed
// text returns false with "line N: what is wrong" (or a message about the whole text) in `error`,
// and `stage` may be partly filled.
bool StageFromText(std::string_view text, StageRecordLayout& stage, std::string& error);

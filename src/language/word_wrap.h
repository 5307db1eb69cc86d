// Breaking a text into lines at the spaces between words, for the English texts that the game
// lays out itself (the advisor's remarks).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Splits `text` at spaces into lines of whole words, each at most `maxWidth` pixels wide as
// `width` measures it (a negative measure means "unknown" and only the byte limit applies) and at
// most `maxBytes` long. Runs of spaces count as one; a word longer than a line is cut where the
// line ends.
std::vector<std::string> WrapWords(std::string_view text, int maxWidth, size_t maxBytes,
                                   const std::function<int(const std::string&)>& width);

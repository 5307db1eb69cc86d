/*
 * Fills lines greedily, one word at a time: a word joins the current line when the joined text
 * still fits both limits, else the line is pushed and the word starts the next one.
 */
#include "language/word_wrap.h"

namespace {

bool Fits(const std::string& line, int maxWidth, size_t maxBytes,
          const std::function<int(const std::string&)>& width) {
  // A negative width is below every maxWidth, so then only the byte limit decides.
  return line.size() <= maxBytes && width(line) <= maxWidth;
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, int maxWidth, size_t maxBytes,
                                   const std::function<int(const std::string&)>& width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(at, end - at));
    at = end;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (Fits(joined, maxWidth, maxBytes, width)) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    // A word too long for a line on its own is cut into lines.
    while (!word.empty() && !Fits(word, maxWidth, maxBytes, width)) {
      // The cut starts at one byte, so each pass takes at least one byte even when nothing fits,
      // and the loop always ends. With maxBytes 5, "abcdefgh" gives the line "abcde" and leaves
      // "fgh".
      size_t cut = 1;
      while (cut < word.size() && Fits(word.substr(0, cut + 1), maxWidth, maxBytes, width)) ++cut;
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    // The remainder fits, so it opens the next line, and the words after it can still join it.
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

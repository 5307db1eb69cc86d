/*
 * Answers each question by a linear scan of the frame's "sounds" or "draws" list, stopping at the
 * first match. Names, text and integer coordinates are compared exactly, and draws without the key
 * a question needs are skipped.
 */
#include "support_trace.h"

#include <climits>

namespace {

// The first text draw at (x, y), or null.
const Json* TextDrawAt(const Json& frame, int x, int y) {
  // When several text draws share a spot, the earliest in the list wins, so TextAt and NumberAt
  // both read that one.
  for (const Json& d : frame["draws"].items)
    if (d.Has("text") && d["x"].Int() == x && d["y"].Int() == y) return &d;
  return nullptr;
}

}  // namespace

bool Sounded(const Json& frame, const std::string& sound) {
  for (const Json& s : frame["sounds"].items)
    if (s.text == sound) return true;
  return false;
}

bool DrewAt(const Json& frame, const std::string& asset, int x, int y) {
  for (const Json& d : frame["draws"].items)
    if (d.Has("asset") && d["asset"].text == asset && d["x"].Int() == x && d["y"].Int() == y)
      return true;
  return false;
}

bool DrewText(const Json& frame, const std::string& text) {
  for (const Json& d : frame["draws"].items)
    if (d.Has("text") && d["text"].text == text) return true;
  return false;
}

bool DrewTextAt(const Json& frame, const std::string& text, int x, int y) {
  for (const Json& d : frame["draws"].items)
    if (d.Has("text") && d["text"].text == text && d["x"].Int() == x && d["y"].Int() == y) return true;
  return false;
}

std::string TextAt(const Json& frame, int x, int y) {
  const Json* d = TextDrawAt(frame, x, y);
  // An empty result cannot tell a missing draw from a draw of empty text.
  return d ? (*d)["text"].text : "";
}

int NumberAt(const Json& frame, int x, int y) {
  const Json* d = TextDrawAt(frame, x, y);
  // std::stoi throws when the text found does not start with a number, so INT_MIN means only that
  // no text draw exists there.
  return d ? std::stoi((*d)["text"].text) : INT_MIN;
}

/*
 * Splits asset paths into components and joins them back. AppendParts walks a path at either
 * separator, dropping empty and "." parts and popping one on "..", and AbsolutePathParts runs it
 * over the current directory first unless the path starts at the root. HostPathOf rejoins a prefix
 * with "/", while UpperAscii and WildcardMatch compare names without ASCII case.
 */
#include "platform/asset_path.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

char UpperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

void AppendParts(std::string_view path, std::vector<std::string>& parts) {
  size_t i = 0;
  // The loop runs up to the size itself so the part after the last separator is taken; e.g. "a\b"
  // gives "a" at i=0 and "b" at i=2, then i=4 ends the loop.
  while (i <= path.size()) {
    size_t end = i;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string_view part = path.substr(i, end - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    i = end + 1;
  }
}

}  // namespace

std::vector<std::string> AbsolutePathParts(std::string_view path, std::string_view currentDir) {
  std::vector<std::string> parts;
  if (path.empty() || !IsSeparator(path[0])) AppendParts(currentDir, parts);
  AppendParts(path, parts);
  return parts;
}

std::string HostPathOf(const std::vector<std::string>& parts, size_t count) {
  if (count == 0) return "/";
  std::string out;
  for (size_t i = 0; i < count && i < parts.size(); ++i) out += "/" + parts[i];
  return out;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAsciiChar(c);
  return out;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Greedy scan with one backtrack point: the last * seen.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || UpperAsciiChar(pattern[p]) == UpperAsciiChar(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string EnglishPicturePath(std::string_view path) {
  constexpr std::string_view kFolder = "image";
  if (path.size() <= kFolder.size() || UpperAscii(path.substr(0, kFolder.size())) != "IMAGE" ||
      !IsSeparator(path[kFolder.size()]))
    return "";
  return std::string(path.substr(0, kFolder.size())) + "/en/" +
         std::string(path.substr(kFolder.size() + 1));
}

// Asset paths as the file layer sees them: "\" and "/" both separate components; a relative
// path is resolved against the current directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The components of `path` made absolute against `currentDir` (itself absolute, "/"
// separated). A path that starts with a separator (one or two) starts at the root. "." parts
// and empty parts are dropped; ".." removes the part before it, never going above the root.
std::vector<std::string> AbsolutePathParts(std::string_view path, std::string_view currentDir);

// The first `count` parts as a host path ("/a/b"); the root is "/".
std::string HostPathOf(const std::vector<std::string>& parts, size_t count);

// ASCII letters upper-cased; every other byte (those of multi-byte characters included) kept.
std::string UpperAscii(std::string_view text);

// Matches `name` against a pattern of * (any run) and ? (any one byte), ignoring ASCII case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The English variant of a picture: "image/X/Y.png" (either separator) becomes "image/en/X/Y.png";
// "" for a path that does not start with the "image" folder.
std::string EnglishPicturePath(std::string_view path);

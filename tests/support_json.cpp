/*
 * Parses JSON text into the Json tree by recursive descent. A Parser walks the string with a
 * single index: ParseValue picks the kind of value by its first character and recurses into arrays
 * and objects, and ParseString reads keys and string values alike. Lookups on the finished tree
 * never fail, because a missing key or index yields one shared Null value.
 */
#include "support_json.h"

#include <cstdlib>
#include <stdexcept>

namespace {

// Both operator[] overloads return this on a miss, so a chain such as frame["play"]["x"].Int()
// gives 0 instead of failing when any level is absent.
const Json kNull;

// Holds a reference to the text, so the text must outlive the parser; i is the next unread
// position and is the offset Fail reports.
struct Parser {
  const std::string& s;
  size_t i = 0;

  void Space() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
  }
  [[noreturn]] void Fail() { throw std::runtime_error("bad JSON at " + std::to_string(i)); }
  void Expect(char c) {
    Space();
    if (i >= s.size() || s[i] != c) Fail();
    ++i;
  }
  std::string ParseString() {
    Expect('"');
    std::string out;
    while (i < s.size() && s[i] != '"') {
      char c = s[i++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i >= s.size()) Fail();
      char e = s[i++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          if (i + 4 > s.size()) Fail();
          unsigned cp = static_cast<unsigned>(std::strtoul(s.substr(i, 4).c_str(), nullptr, 16));
          i += 4;
          if (cp < 0x80) {
            out += static_cast<char>(cp);
          } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
          } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
          }
          break;
        }
        default: out += e;
      }
    }
    if (i >= s.size()) Fail();
    ++i;
    return out;
  }
  Json ParseValue() {
    Space();
    if (i >= s.size()) Fail();
    Json v;
    char c = s[i];
    if (c == '{') {
      v.type = Json::Object;
      ++i;
      Space();
      if (i < s.size() && s[i] == '}') {
        ++i;
        return v;
      }
      while (true) {
        std::string key = ParseString();
        Expect(':');
        // A repeated key keeps its last value, because the map entry is assigned again each time.
        v.fields[key] = ParseValue();
        Space();
        if (i < s.size() && s[i] == ',') {
          ++i;
          continue;
        }
        Expect('}');
        return v;
      }
    }
    if (c == '[') {
      v.type = Json::Array;
      ++i;
      Space();
      if (i < s.size() && s[i] == ']') {
        ++i;
        return v;
      }
      while (true) {
        v.items.push_back(ParseValue());
        Space();
        if (i < s.size() && s[i] == ',') {
          ++i;
          continue;
        }
        Expect(']');
        return v;
      }
    }
    if (c == '"') {
      v.type = Json::String;
      v.text = ParseString();
      return v;
    }
    if (s.compare(i, 4, "null") == 0) {
      i += 4;
      return v;
    }
    if (s.compare(i, 4, "true") == 0 || s.compare(i, 5, "false") == 0) {
      v.type = Json::Bool;
      v.boolean = s[i] == 't';
      i += v.boolean ? 4 : 5;
      return v;
    }
    // Anything else must be a number that strtod accepts; if strtod reads nothing, the input is
    // rejected.
    char* end = nullptr;
    v.type = Json::Number;
    v.number = std::strtod(s.c_str() + i, &end);
    if (end == s.c_str() + i) Fail();
    i = static_cast<size_t>(end - s.c_str());
    return v;
  }
};

}  // namespace

const Json& Json::operator[](const std::string& key) const {
  auto found = fields.find(key);
  return found == fields.end() ? kNull : found->second;
}

const Json& Json::operator[](size_t index) const { return index < items.size() ? items[index] : kNull; }

// After the value only whitespace may remain, so "1 2" is rejected.
Json ParseJson(const std::string& text) {
  Parser p{text};
  Json v = p.ParseValue();
  p.Space();
  if (p.i != text.size()) p.Fail();
  return v;
}

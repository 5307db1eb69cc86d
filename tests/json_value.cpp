/*
 * Reads JSON by recursive descent over a reference to the text and a position, i_. Each Value call
 * skips whitespace and picks its parse by the first character. Objects and arrays recurse one
 * level deeper, up to 64. Document succeeds only when one value is followed by nothing but
 * whitespace. Lookups on the result never fail: a missing member or index gives one shared null
 * value.
 */
#include "json_value.h"

#include <cstdlib>
#include <string>

namespace {

class Parser {
 public:
  // Only a reference is kept, so the text must outlive the parser, as it does in ParseJson.
  explicit Parser(const std::string& text) : s_(text) {}

  bool Document(JsonValue& out) {
    if (!Value(out, 0)) return false;
    Space();
    // Trailing whitespace is allowed, but anything else fails: "[1] x" is rejected.
    return i_ == s_.size();
  }

 private:
  // Nesting deeper than this fails before recursing further, which bounds the stack used on
  // hostile input.
  static constexpr int kMaxDepth = 64;

  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
      ++i_;
  }
  // Skips whitespace before testing, so callers never skip it themselves.
  bool Eat(char c) {
    Space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // Matches exactly at the current position, with no whitespace skipped and no check of what
  // follows.
  bool Word(const char* w) {
    size_t n = std::char_traits<char>::length(w);
    if (s_.compare(i_, n, w) != 0) return false;
    i_ += n;
    return true;
  }

  // Encodes one code point as UTF-8: U+00E9 gives 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
  static void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  // Takes exactly four characters and succeeds only when strtoul used all four; the position moves
  // on even when it fails.
  bool Hex4(uint32_t& c) {
    if (i_ + 4 > s_.size()) return false;
    char* end = nullptr;
    std::string digits = s_.substr(i_, 4);
    c = static_cast<uint32_t>(std::strtoul(digits.c_str(), &end, 16));
    i_ += 4;
    return end == digits.c_str() + 4;
  }

  // Characters other than a backslash are copied unchanged.
  bool StringBody(std::string& out) {
    if (!Eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return false;
      char e = s_[i_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case '"': case '\\': case '/': out += e; break;
        case 'u': {
          uint32_t code = 0;
          if (!Hex4(code)) return false;
          if (code >= 0xD800 && code < 0xDC00 && Word("\\u")) {
            uint32_t low = 0;
            if (!Hex4(low)) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, code);
          break;
        }
        default: return false;
      }
    }
    // A string with no closing quote fails here.
    return Eat('"');
  }

  bool Value(JsonValue& v, int depth) {
    if (depth > kMaxDepth) return false;
    Space();
    if (i_ >= s_.size()) return false;
    char c = s_[i_];
    // An empty object is accepted; otherwise members are separated by commas, so a trailing comma
    // fails when the next key is not a string.
    if (c == '{') {
      ++i_;
      v.kind = JsonValue::Object;
      if (Eat('}')) return true;
      do {
        std::string key;
        if (!StringBody(key) || !Eat(':') || !Value(v.members[key], depth + 1)) return false;
      } while (Eat(','));
      return Eat('}');
    }
    if (c == '[') {
      ++i_;
      v.kind = JsonValue::Array;
      if (Eat(']')) return true;
      do {
        // The element is appended first and then parsed in place.
        v.items.emplace_back();
        if (!Value(v.items.back(), depth + 1)) return false;
      } while (Eat(','));
      return Eat(']');
    }
    if (c == '"') {
      v.kind = JsonValue::String;
      return StringBody(v.text);
    }
    if (Word("true") || Word("false")) {
      v.kind = JsonValue::Bool;
      // The first character tells true from false.
      v.boolean = c == 't';
      return true;
    }
    // The kind stays Null from its default.
    if (Word("null")) return true;
    char* end = nullptr;
    // The number is left to strtod, and the position moves to where strtod stopped; if it read
    // nothing, the value fails.
    v.number = std::strtod(s_.c_str() + i_, &end);
    if (end == s_.c_str() + i_) return false;
    v.kind = JsonValue::Number;
    i_ = static_cast<size_t>(end - s_.c_str());
    return true;
  }

  const std::string& s_;
  size_t i_ = 0;
};

// The shared value that missing lookups return.
const JsonValue kNullValue;

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
  auto it = members.find(key);
  // A missing key gives the null value, so chained lookups such as v["a"]["b"] are always safe to
  // write.
  return it == members.end() ? kNullValue : it->second;
}

const JsonValue& JsonValue::operator[](size_t index) const {
  return index < items.size() ? items[index] : kNullValue;
}

bool ParseJson(const std::string& text, JsonValue& out) {
  // Cleared first; on failure, out keeps whatever was parsed before the error.
  out = JsonValue{};
  return Parser(text).Document(out);
}

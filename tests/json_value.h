// A small JSON reader for the tests: enough to read mirubane-run's dump.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct JsonValue {
  enum Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  // Member or element access; a missing one is a shared null value.
  const JsonValue& operator[](const std::string& key) const;
  const JsonValue& operator[](size_t index) const;
  int64_t Int() const { return static_cast<int64_t>(number); }
  size_t Size() const { return kind == Array ? items.size() : members.size(); }
};

// Parses a whole JSON text; false when it is not valid JSON.
bool ParseJson(const std::string& text, JsonValue& out);

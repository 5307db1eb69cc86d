// A minimal JSON reader for the tests: enough for the headless runner's dump and trace.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Json {
  enum Type { Null, Bool, Number, String, Array, Object } type = Null;
  double number = 0;
  bool boolean = false;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> fields;

  const Json& operator[](const std::string& key) const;
  const Json& operator[](size_t index) const;
  int Int() const { return static_cast<int>(number); }
  size_t size() const { return type == Array ? items.size() : fields.size(); }
  bool Has(const std::string& key) const { return fields.count(key) != 0; }
  bool operator==(const Json& other) const = default;
};

// Throws std::runtime_error on malformed input.
Json ParseJson(const std::string& text);

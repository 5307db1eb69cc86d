// A small JSON writer for the headless reports.
#pragma once

#include <cstdint>
#include <string>

// Builds the text in one buffer. Every call returns the writer so calls can chain, and each Begin
// must be matched by its End for the text to be valid.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(const char* key);
  JsonWriter& Int(int64_t value);
  JsonWriter& Number(double value);
  JsonWriter& String(const std::string& value);
  JsonWriter& Null();
  JsonWriter& Bool(bool value);
  JsonWriter& IntArray(const int32_t* values, int count);
  JsonWriter& NumberArray(const float* values, int count);
  const std::string& Text() const { return out_; }

 private:
  void Separate();
  std::string out_;
  // True after a complete value, so the next value or key starts with a comma.
  bool needComma_ = false;
};

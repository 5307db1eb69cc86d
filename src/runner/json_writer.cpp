/*
 * Appends JSON text to one string and places commas with a single flag: a finished value sets it,
 * and the next value or opening bracket writes the comma first. End calls write no comma, and Key
 * clears the flag so its value follows the colon directly. For example, BeginObject, Key a, Int 1,
 * Key b, Int 2, EndObject gives {"a":1,"b":2}.
 */
#include "runner/json_writer.h"

#include <cmath>
#include <cstdio>

void JsonWriter::Separate() {
  if (needComma_) out_ += ',';
  needComma_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  out_ += '{';
  return *this;
}
JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  needComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::BeginArray() {
  Separate();
  out_ += '[';
  return *this;
}
JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  needComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::Key(const char* key) {
  String(key);
  out_ += ':';
  // String set the flag; clearing it keeps a comma out from between the colon and the value.
  needComma_ = false;
  return *this;
}
JsonWriter& JsonWriter::Int(int64_t value) {
  Separate();
  out_ += std::to_string(value);
  needComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::Number(double value) {
  Separate();
  if (std::isfinite(value)) {
    char buffer[32];
    // Nine significant digits are enough for a float to read back as the same value.
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    out_ += buffer;
  } else {
    // JSON has no NaN or infinity.
    out_ += "null";
  }
  needComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::String(const std::string& value) {
  Separate();
  out_ += '"';
  // Bytes are unsigned, so 0x80 and above fail the control test and pass through unchanged, which
  // leaves UTF-8 text intact.
  for (unsigned char c : value) {
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out_ += buffer;
        } else {
          out_ += static_cast<char>(c);
        }
    }
  }
  out_ += '"';
  needComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::Null() {
  Separate();
  out_ += "null";
  needComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
  needComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::IntArray(const int32_t* values, int count) {
  BeginArray();
  for (int i = 0; i < count; ++i) Int(values[i]);
  return EndArray();
}

JsonWriter& JsonWriter::NumberArray(const float* values, int count) {
  BeginArray();
  for (int i = 0; i < count; ++i) Number(values[i]);
  return EndArray();
}

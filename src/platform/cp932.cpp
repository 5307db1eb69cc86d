#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// Converts with `cd` (opened once per direction for the run, since text is drawn every frame);
// on a byte it cannot convert, appends `replacement` and skips one byte.
std::string Convert(iconv_t cd, const char* text, const char* replacement) {
  std::string out;
  if (!text) return out;
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  size_t inLeft = std::strlen(text);
  char* in = const_cast<char*>(text);
  char buffer[512];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out += replacement;  // EILSEQ or EINVAL (truncated at the end)
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace

std::string Cp932ToUtf8(const char* text) {
  static const iconv_t cd = iconv_open("UTF-8", "CP932");
  return Convert(cd, text, "\xEF\xBF\xBD");
}

std::string Utf8ToCp932(const char* text) {
  static const iconv_t cd = iconv_open("CP932", "UTF-8");
  return Convert(cd, text, "?");
}

#include "language/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// Converts with `cd` (opened once per direction for the run, since text is drawn every frame),
// handing the output to `append` piece by piece; on a byte it cannot convert, appends
// `replacement` and skips one byte.
template <typename Append>
void Convert(iconv_t cd, const char* text, const char* replacement, const Append& append) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  size_t inLeft = std::strlen(text);
  char* in = const_cast<char*>(text);
  char buffer[512];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    append(buffer, static_cast<size_t>(outPtr - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      append(replacement, std::strlen(replacement));  // EILSEQ or EINVAL (truncated at the end)
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
}

std::string ConvertToString(iconv_t cd, const char* text, const char* replacement) {
  std::string out;
  if (!text) return out;
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  Convert(cd, text, replacement, [&](const char* bytes, size_t n) { out.append(bytes, n); });
  return out;
}

iconv_t ToUtf8() {
  static const iconv_t cd = iconv_open("UTF-8", "CP932");
  return cd;
}

constexpr char kUtf8Replacement[] = "\xEF\xBF\xBD";

}  // namespace

std::string Cp932ToUtf8(const char* text) {
  return ConvertToString(ToUtf8(), text, kUtf8Replacement);
}

size_t Cp932ToUtf8(const char* text, char* out, size_t outSize) {
  if (outSize == 0) return 0;
  size_t length = 0;
  bool full = false;
  auto append = [&](const char* bytes, size_t n) {
    if (full) return;
    if (length + n > outSize - 1) {
      n = outSize - 1 - length;
      // Whole characters only: back off over UTF-8 continuation bytes.
      while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
      full = true;
    }
    std::memcpy(out + length, bytes, n);
    length += n;
  };
  if (text && ToUtf8() == reinterpret_cast<iconv_t>(-1))
    append(text, std::strlen(text));
  else if (text)
    Convert(ToUtf8(), text, kUtf8Replacement, append);
  out[length] = '\0';
  return length;
}

std::string Utf8ToCp932(const char* text) {
  static const iconv_t cd = iconv_open("CP932", "UTF-8");
  return ConvertToString(cd, text, "?");
}

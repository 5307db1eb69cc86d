// mirubane-stage: compiles a stage's text form to a .bdst stage file with the user or the built-in
// mark, and prints a .bdst back as text. Formats: docs/stage-format.md.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/stage_marks.h"
#include "data/stage_record.h"
#include "data/stage_text.h"

namespace {

constexpr char kUsage[] =
    "usage: mirubane-stage compile [--user|--builtin] TEXT OUT.bdst\n"
    "       mirubane-stage print IN.bdst\n"
    "compile writes the mark the option names, else the text's mark line, else the user mark.\n";

// The whole file is read. Reaching the end sets eof and fail, so only bad() counts as an error.
bool ReadAll(const char* path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "mirubane-stage: %s\n", message.c_str());
  return 1;
}

// A null forcedMark keeps whatever StageMark StageFromText produced.
int Compile(const char* textPath, const char* outPath, const int32_t* forcedMark) {
  std::vector<uint8_t> text;
  if (!ReadAll(textPath, text)) return Fail(std::string("cannot read ") + textPath);
  StageRecordLayout stage{};
  std::string error;
  if (!StageFromText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                     stage, error))
    return Fail(std::string(textPath) + ": " + error);
  if (forcedMark) stage.StageMark = *forcedMark;
  uint8_t bytes[kStageFileBytes];
  StageToBytes(stage, bytes);
  std::FILE* out = std::fopen(outPath, "wb");
  if (!out) return Fail(std::string("cannot create ") + outPath);
  // Both the written byte count and fclose are checked. On failure the partial output file is
  // removed.
  bool ok = std::fwrite(bytes, 1, sizeof bytes, out) == sizeof bytes;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    std::remove(outPath);
    return Fail(std::string("cannot write ") + outPath);
  }
  return 0;
}

int Print(const char* path) {
  std::vector<uint8_t> bytes;
  if (!ReadAll(path, bytes)) return Fail(std::string("cannot read ") + path);
  StageRecordLayout stage{};
  // When StageFromBytes rejects the data, the message reports how many bytes the file has.
  if (!StageFromBytes(bytes.data(), bytes.size(), stage))
    return Fail(std::string(path) + ": " + std::to_string(bytes.size()) +
                " bytes, a stage file has 2212");
  // A longer file is still printed; the bytes past kStageFileBytes are ignored with a warning.
  if (bytes.size() > static_cast<size_t>(kStageFileBytes))
    std::fprintf(stderr, "mirubane-stage: %s: ignoring %zu bytes after the stage\n", path,
                 bytes.size() - kStageFileBytes);
  std::fputs(StageToText(stage).c_str(), stdout);
  // Checking the flush makes a failed write to stdout exit with 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "print") == 0) return Print(argv[2]);
  // The two paths are always the last two arguments. With five arguments, argv[2] must be one of
  // the two mark options, or the usage is printed.
  bool compile = argc >= 4 && argc <= 5 && std::strcmp(argv[1], "compile") == 0;
  const int32_t* mark = nullptr;
  if (compile && argc == 5) {
    if (std::strcmp(argv[2], "--builtin") == 0) mark = &kBuiltInStageMark;
    else if (std::strcmp(argv[2], "--user") == 0) mark = &kUserStageMark;
    else compile = false;
  }
  if (compile) return Compile(argv[argc - 2], argv[argc - 1], mark);
  std::fputs(kUsage, stderr);
  return 2;
}

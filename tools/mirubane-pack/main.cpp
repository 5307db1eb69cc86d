// mirubane-pack: builds, lists and extracts the game's asset archives.
//
//   mirubane-pack build [--version 0..4] [--codepage N] FOLDER ARCHIVE
//   mirubane-pack list ARCHIVE
//   mirubane-pack extract ARCHIVE OUTFOLDER
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pack_commands.h"

namespace {

// Every malformed command line ends here: the usage goes to stderr and the exit status is 2.
int Usage() {
  std::fprintf(stderr,
               "usage: mirubane-pack build [--version 0..4] [--codepage N] FOLDER ARCHIVE\n"
               "       mirubane-pack list ARCHIVE\n"
               "       mirubane-pack extract ARCHIVE OUTFOLDER\n");
  return 2;
}

// The text is read as a base-10 number. It is accepted only when it is non-empty, fully consumed
// and at most max: with max 4, "4" passes but "5" and "4x" fail.
bool ParseNumber(const std::string& text, unsigned long max, unsigned long& value) {
  char* end = nullptr;
  value = std::strtoul(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && value <= max;
}

int Build(const std::vector<std::string>& args) {
  ArchiveWriteOptions options;
  std::vector<std::string> paths;
  // Options may come before, between or after the operands. An option with no following value,
  // such as a trailing "--version", is taken as a path.
  for (size_t i = 0; i < args.size(); ++i) {
    unsigned long value;
    if (args[i] == "--version" && i + 1 < args.size()) {
      if (!ParseNumber(args[++i], 4, value)) return Usage();
      options.version = uint16_t(value);
    } else if (args[i] == "--codepage" && i + 1 < args.size()) {
      if (!ParseNumber(args[++i], 0xFFFFFFFFul, value)) return Usage();
      options.codePage = uint32_t(value);
    } else {
      paths.push_back(args[i]);
    }
  }
  // Exactly two operands must remain: the folder first, then the archive.
  if (paths.size() != 2) return Usage();
  return PackBuild(paths[0], paths[1], options);
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0], the program name, is left out.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  std::string command = args[0];
  args.erase(args.begin());
  if (command == "build") return Build(args);
  // List and extract check their operand counts here; build checks its own.
  if (command == "list" && args.size() == 1) return PackList(args[0]);
  if (command == "extract" && args.size() == 2) return PackExtract(args[0], args[1]);
  return Usage();
}

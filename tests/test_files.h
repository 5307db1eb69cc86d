// Files and programs for the tests: a temporary folder, whole-file reads and writes, and runs of
// the headless game and the tools as separate processes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support_json.h"

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The path of `relative` inside the folder.
  std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
// Writes a whole file, making its folders.
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// How a program is run: changes to the environment ("NAME=VALUE" sets NAME, a bare "NAME" removes
// it), a time limit in seconds (0 = none) after which the program is killed, and the folder it
// starts in (empty = the test's own).
struct ProgramSettings {
  std::vector<std::string> environment;
  int timeLimitSeconds = 0;
  std::filesystem::path folder;
};

// Starts a program with arguments (no shell), its output and errors sent to the two files, and
// SIGINT, SIGTERM and SIGHUP at their defaults; returns its process id, or -1.
int StartProgram(const std::vector<std::string>& args, const std::filesystem::path& outFile,
                 const std::filesystem::path& errFile, const ProgramSettings& settings = {});
// Waits for a started program; returns its exit status, or -1 when it did not exit normally or
// was killed at the time limit (0 = none).
int WaitForProgram(int pid, int timeLimitSeconds = 0);
// Runs a program to its end: StartProgram, then WaitForProgram.
int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& outFile,
               const std::filesystem::path& errFile, const ProgramSettings& settings = {});

// mirubane-run in `dir` for `frames` passes under `script` (lines "FRAME key NAME down" ...).
struct HeadlessRun {
  int exitCode = -1;
  Json dump;  // null when no dump was written
};
HeadlessRun RunHeadless(const std::filesystem::path& dir, int frames, const std::string& script);

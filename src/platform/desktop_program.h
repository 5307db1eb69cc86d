// The desktop's dialog program (zenity), which shows the kit's message boxes and file dialogs.
// Internal to src/platform.
#pragma once

#include <string>
#include <vector>

struct DesktopProgramResult {
  bool started = false;   // false when the program is not installed (or could not start)
  bool finished = false;  // false when it was ended early, for a quit signal
  int status = -1;        // its exit status when it finished
  std::string output;     // what it wrote to its standard output
};

// Runs a program found on the PATH with an argument list, never through a shell, and waits for it
// while collecting its standard output. A quit signal (HostQuitSignal) ends it and the wait.
DesktopProgramResult RunDesktopProgram(const std::vector<std::string>& args);

// The arguments of a zenity message dialog: `kind` is "--error", "--info" or "--question"; the
// title and text (UTF-8) are shown as they are: plain text, with neither markup nor escapes read
// in it. Each value is joined to its option ("--text=...") so that a text starting with '-' is
// never taken for an option.
std::vector<std::string> ZenityMessage(const char* kind, const std::string& title,
                                       const std::string& text);

// The windowed game's command line. Each option is one row of a table (command_line.cpp): its
// name, the name of its value if it takes one, its help line and what it sets, so that new options
// slot in and the usage text follows.
#pragma once

#include <string>

#include "settings/settings_apply.h"

// What the options set; the defaults are the game as started without options.
struct WindowOptions {
  std::string dataFolder;  // --data DIR: the one folder for the data and the player's files
  SettingsOverrides settings;  // --fullscreen, --windowed, --window-scale S, --mute
  int language = -1;       // --lang ja|en: a LanguageChoice; -1 when not given
};

enum class CommandLineAction {
  Run,      // start the game
  Help,     // print the usage on the standard output, exit 0
  Version,  // print the version, exit 0
  Error,    // print the message and the usage on the standard error, exit 2
};

struct CommandLineResult {
  CommandLineAction action = CommandLineAction::Run;
  std::string error;  // for Error
};

// Reads argv[1..argc-1] into `options`. Options are "--name", "--name VALUE" or "--name=VALUE";
// --help and --version act at once, whatever follows them.
CommandLineResult ParseWindowCommandLine(int argc, const char* const* argv, WindowOptions& options);

// "usage: mirubane [OPTION]..." with one line per option and the folder rule.
std::string WindowUsage();

/*
 * Reads the window build's command line into WindowOptions through one table of options, each
 * giving its name, a placeholder for its value, its help and a setter. ParseWindowCommandLine goes
 * through argv once, takes a value after '=' or from the next argument, and stops at the first
 * error or at the first option that asks for an action such as help or version. Options apply in
 * order, so a later one overwrites an earlier one: --fullscreen then --windowed leaves a window.
 * WindowUsage writes the same table as the help text, followed by the notes on settings and the
 * data folder.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "language/language.h"

namespace {

// One option. `value` names its value ("DIR"), or is null for a flag. `apply` sets the option from
// its value (null for a flag) and may ask for an action that ends the reading; it returns false,
// with the reason in the result's error, when the value is not acceptable.
struct OptionRow {
  const char* name;
  const char* value;
  const char* help;
  bool (*apply)(const char* value, WindowOptions& options, CommandLineResult& result);
};

bool SetDataFolder(const char* value, WindowOptions& options, CommandLineResult& result) {
  // "--data=" arrives here as an empty string and is refused.
  if (!*value) {
    result.error = "--data needs a folder";
    return false;
  }
  options.dataFolder = value;
  return true;
}

bool SetFullScreen(const char*, WindowOptions& options, CommandLineResult&) {
  options.settings.FullScreen = 1;
  return true;
}

bool SetWindowed(const char*, WindowOptions& options, CommandLineResult&) {
  options.settings.FullScreen = 0;
  return true;
}

// A scale from 0.3125 (320 x 240) to 4; the three of the settings screen give its fixed sizes,
// any other a free window of that size.
bool SetWindowScale(const char* value, WindowOptions& options, CommandLineResult& result) {
  char* end = nullptr;
  // The checks refuse an empty value, trailing text such as "2x", and, through the negated range,
  // NaN as well: "0.3" fails and "0.3125" passes.
  const float scale = std::strtof(value, &end);
  if (!*value || *end || !(scale >= 0.3125f && scale <= 4.0f)) {
    result.error = "--window-scale needs a number from 0.3125 to 4, not \"" + std::string(value) + "\"";
    return false;
  }
  options.settings.WindowScale = scale;
  return true;
}

bool SetMute(const char*, WindowOptions& options, CommandLineResult&) {
  options.settings.Mute = 1;
  return true;
}

bool SetLanguage(const char* value, WindowOptions& options, CommandLineResult& result) {
  if (!ParseLanguageName(value, options.language)) {
    result.error = "--lang takes ja or en, not \"" + std::string(value) + "\"";
    return false;
  }
  return true;
}

// Setting the action ends the reading at once, so arguments after --help or --version are not
// looked at.
bool AskForHelp(const char*, WindowOptions&, CommandLineResult& result) {
  result.action = CommandLineAction::Help;
  return true;
}

bool AskForVersion(const char*, WindowOptions&, CommandLineResult& result) {
  result.action = CommandLineAction::Version;
  return true;
}

// The help lists the options in this order; FindOption matches names exactly.
constexpr OptionRow kOptions[] = {
    {"--data", "DIR", "read the game's data from DIR and keep the player's files there",
     SetDataFolder},
    {"--fullscreen", nullptr, "play full screen (the desktop's resolution, letterboxed)",
     SetFullScreen},
    {"--windowed", nullptr, "play in a window", SetWindowed},
    {"--window-scale", "S", "a window S times 1024 x 768 (S from 0.3125 to 4)", SetWindowScale},
    {"--mute", nullptr, "no sound or music this run (the volume settings stay)", SetMute},
    {"--lang", "ja|en", "the language of the game's texts and pictures (Japanese by default)",
     SetLanguage},
    {"--help", nullptr, "show this help and exit", AskForHelp},
    {"--version", nullptr, "show the version and exit", AskForVersion},
};

constexpr char kSettingsNote[] =
    "These options win over the settings (the settings screen, S in the main menu, keeps them in\n"
    "Settings.txt beside the save); the settings screen shows them and keeps what it shows.\n";

constexpr char kFolderRule[] =
    "Without --data, the game plays in the folder it starts in, or in its own folder, when that\n"
    "folder holds the game's data (image, System) and can be written; otherwise it reads the\n"
    "installed data and keeps the player's files in $XDG_DATA_HOME/mirubane (by default\n"
    "~/.local/share/mirubane).\n";

// Takes the name already cut at '=', so "--lang=en" finds --lang.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions)
    if (name == row.name) return &row;
  return nullptr;
}

// Only the action and the message are set; the rest of the result keeps its defaults.
CommandLineResult Failure(std::string message) {
  return {CommandLineAction::Error, std::move(message)};
}

// "--data DIR" for an option with a value, just the name for a flag.
std::string Synopsis(const OptionRow& row) {
  return row.value ? std::string(row.name) + " " + row.value : row.name;
}

}  // namespace

CommandLineResult ParseWindowCommandLine(int argc, const char* const* argv,
                                         WindowOptions& options) {
  CommandLineResult result;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const size_t equals = arg.find('=');
    // Anything not starting with "--", such as "-h" or a bare word, is an unknown option.
    const OptionRow* row = arg.starts_with("--") ? FindOption(arg.substr(0, equals)) : nullptr;
    if (!row) return Failure("unknown option \"" + std::string(arg) + "\"");
    std::string value;
    // "--lang=en" and "--lang en" both give "en"; the next argument is taken even when it starts
    // with "--", a valued option last on the line fails, and "--mute=1" fails because flags take
    // no value.
    if (row->value && equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (row->value && i + 1 < argc) {
      value = argv[++i];
    } else if (row->value) {
      return Failure(std::string(row->name) + " needs a value " + row->value);
    } else if (equals != std::string_view::npos) {
      return Failure(std::string(row->name) + " takes no value");
    }
    // Flags get null, options with a value get the text taken above.
    if (!row->apply(row->value ? value.c_str() : nullptr, options, result)) {
      result.action = CommandLineAction::Error;
      return result;
    }
    // An option that asked for an action ends the reading here, before any later argument.
    if (result.action != CommandLineAction::Run) return result;
  }
  return result;
}

std::string WindowUsage() {
  size_t width = 0;
  // The help column lines up after the longest synopsis: "--window-scale S" is 16 characters, so
  // each help starts 2 + 16 + 3 = 21 columns in.
  for (const OptionRow& row : kOptions) width = std::max(width, Synopsis(row).size());
  std::string text = "usage: mirubane [OPTION]...\n"
                     "Mirubane: block breaking and bullet-curtain shooting, in a window.\n\n";
  for (const OptionRow& row : kOptions) {
    const std::string synopsis = Synopsis(row);
    text += "  " + synopsis + std::string(width - synopsis.size() + 3, ' ') + row.help + "\n";
  }
  return text + "\n" + kSettingsNote + "\n" + kFolderRule;
}

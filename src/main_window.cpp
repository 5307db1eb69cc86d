// Mirubane in a window on the desktop. Without options it plays as it always has; see --help.
#include <cstdio>
#include <string>

#include "language/language.h"
#include "language/cp932.h"
#include "platform/game_folders.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "shell/command_line.h"
#include "shell/game_main.h"

namespace {

// A game started from the desktop's menu has no terminal: the reason goes to a message box too.
void ReportFolderError(const std::string& error) {
  std::fprintf(stderr, "mirubane: %s\n", error.c_str());
  const BilingualText first = {"プレイヤーのファイルを置くフォルダーを用意できません。\n",
                               "The folder for your files cannot be set up.\n"};
  const BilingualText last = {"\nゲームを終了します。", "\nThe game will now close."};
  const BilingualText caption = {"フォルダーエラー", "Folder error"};
  const std::string text = first.Pick() + error + last.Pick();
  ShowMessageBox(Utf8ToCp932(text.c_str()).c_str(), Utf8ToCp932(caption.Pick()).c_str(),
                 MessageIconError);
}

}  // namespace

int main(int argc, char** argv) {
  WindowOptions options;
  const CommandLineResult command = ParseWindowCommandLine(argc, argv, options);
  switch (command.action) {
    case CommandLineAction::Help:
      std::fputs(WindowUsage().c_str(), stdout);
      return 0;
    case CommandLineAction::Version:
      std::printf("mirubane %s\n", MIRUBANE_VERSION);
      return 0;
    case CommandLineAction::Error:
      std::fprintf(stderr, "mirubane: %s\n%s", command.error.c_str(), WindowUsage().c_str());
      return 2;
    case CommandLineAction::Run:
      break;
  }
  if (options.language >= 0) Language.Chosen = options.language;  // for the boxes before the settings
  HostCatchQuitSignals();
  CommandLineSettings = options.settings;
  CommandLineSettings.Language = options.language;
  std::string error;
  if (!SetUpGameFolders(options.dataFolder, error)) {
    ReportFolderError(error);
    return 1;
  }
  if (!ClaimPlayerFolder()) return 1;  // another copy plays on this folder: it said so
  return HostExitStatus(GameMain());
}

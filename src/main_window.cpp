// Mirubane in a window on the desktop. Without options it plays as it always has; see --help.
#include <cstdio>
#include <string>

#include "platform/cp932.h"
#include "platform/game_folders.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "shell/command_line.h"
#include "shell/game_main.h"

namespace {

// A game started from the desktop's menu has no terminal: the reason goes to a message box too.
void ReportFolderError(const std::string& error) {
  std::fprintf(stderr, "mirubane: %s\n", error.c_str());
  const std::string text =
      "プレイヤーのファイルを置くフォルダーを用意できません。\n" + error + "\nゲームを終了します。";
  ShowMessageBox(Utf8ToCp932(text.c_str()).c_str(), Utf8ToCp932("フォルダーエラー").c_str(),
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
  HostCatchQuitSignals();
  CommandLineSettings = options.settings;
  std::string error;
  if (!SetUpGameFolders(options.dataFolder, error)) {
    ReportFolderError(error);
    return 1;
  }
  return HostExitStatus(GameMain());
}

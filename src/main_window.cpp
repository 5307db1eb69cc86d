// Mirubane in a window on the desktop. The command line is ignored.
#include "platform/host.h"
#include "shell/game_main.h"

int main() {
  HostCatchQuitSignals();
  return HostExitStatus(GameMain());
}

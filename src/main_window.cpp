// Mirubane in a window on the desktop. The command line is ignored.
//
// Until the settings file exists, the environment variable MIRUBANE_KEEP_SPEED=1 switches on
// "keep the game's speed on a slow machine" (Shell.KeepSpeedOnSlowMachine); MIRUBANE_RENDERER
// chooses the renderer (see GfxSetRenderer in platform/kit.h).
#include <cstdlib>
#include <cstring>

#include "shell/game_main.h"

namespace {

void ApplyEnvironmentSettings() {
  const char* keepSpeed = std::getenv("MIRUBANE_KEEP_SPEED");
  if (keepSpeed && std::strcmp(keepSpeed, "1") == 0) Shell.KeepSpeedOnSlowMachine = 1;
}

}  // namespace

int main() { return GameMain(ApplyEnvironmentSettings); }

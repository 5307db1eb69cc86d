// The kit's host options for tests that run the game in process.
#pragma once

#include <utility>
#include <vector>

#include "platform/host.h"

// Headless, with `script` applied from the first GfxClear on.
inline HostOptions HeadlessHost(std::vector<ScriptEvent> script = {}) {
  HostOptions options;
  options.headless = true;
  options.script = std::move(script);
  return options;
}

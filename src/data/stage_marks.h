// The two origin marks a stage file carries in its last word. The game and the stage tool share
// them; every built-in stage file carries the built-in mark. Read as bytes from a file's end they
// spell "MRBU" (a player's stage) and "MRBS" (a stage shipped with the game).
#pragma once

#include <cstdint>

constexpr int32_t kUserStageMark = 0x5542524D;
constexpr int32_t kBuiltInStageMark = 0x5342524D;
static_assert(kUserStageMark != kBuiltInStageMark);

// Whether a stage file the player opens is accepted: from the main menu only with the user mark;
// in the editor with the user mark or, for the developers, while a key of the stage chord is held.
constexpr bool StageMarkAccepted(int32_t mark, bool fromMainMenu, bool chordKeyHeld) {
  return mark == kUserStageMark || (!fromMainMenu && chordKeyHeld);
}

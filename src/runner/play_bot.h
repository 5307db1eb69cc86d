// mirubane-run's player (--bot): on every pass it reads the play state and sets the input, so a
// stage can be played through in the real engine without a script.
#pragma once

#include "platform/host.h"

// Puts the bot back to its start (no keys pressed, the next launch to the left).
void ResetPlayBot();
// The bot's input for the pass about to run, called from the runner's input hook. It releases
// the keys it pressed on the last pass; then, during a running, unpaused play, it holds the left
// mouse button (the bar stays on its home row), moves the mouse under the next ball to come down,
// launches a ball from the home row while fewer than three are in play, and fires a bomb when a
// bullet is about to reach the bar or a hit has just been taken. Returns whether it played.
bool PlayBotInput(HostInput& input);

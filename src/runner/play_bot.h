// mirubane-run's player (--bot): on every pass it reads the play state and sets the input, so a
// stage can be played through in the real engine without a script.
#pragma once

// Installs the bot as the host's input hook. It holds the left mouse button during play (the bar
// stays on its home row), moves the mouse under the next ball to come down, launches a ball from
// the home row while fewer than three are in play, and fires a bomb when a bullet is about to
// reach the bar or a hit has just been taken.
void InstallPlayBot();

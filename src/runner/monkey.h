// mirubane-run --monkey SEED: a soak player. From one seed it presses random keys (never Escape),
// moves the mouse and clicks, with each scene's own keys and the editor's controls more likely
// than the rest; in a running play the bot plays and the monkey only adds the odd pause, backdrop
// switch or steering. File dialogs are answered in turn with a sound stage file, a damaged one
// (cut short, garbage, a wrong mark, values out of range, or too long) and cancel; the files are
// written afresh under monkey/ in the game folder before each answer.
//
// The run is a series of sessions, each a start of the game in the same process: the first
// sessions begin in turn at the logo intro, the editor, a stage play, the quest board, the ending
// roll and the stage select, later ones at random. A session ends when it has lasted its length
// (not in the middle of a play, unless far over), or when the error screen, which only quitting
// leaves, has shown for a while. Between sessions the save file is sometimes damaged, and it is
// removed when its version made the game end, as the game's message asks the player to do.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

// Resets the monkey's state and counts and seeds its generator.
void StartMonkey(uint32_t seed);
// Before each session: false when the run's passes are spent (the host's frame limit).
bool MonkeyNextSession();
// The session's start, run by the game right after its start-up.
void MonkeyStartSession();
// The monkey's input for the pass about to run, called from the runner's input hook.
void MonkeyInput(HostInput& input);
// The counts of the run as one JSON object: sessions, passes by scene, plays, clears, game overs,
// dialogs by answer, message boxes, saves damaged.
std::string MonkeyReport();

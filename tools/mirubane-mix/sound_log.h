// The sounds of a headless play, pass by pass: the effect and music calls the game made, in the
// order it made them, ready to be played again through the mixer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

struct PassSounds {
  std::vector<std::string> plays;  // effects by catalogue name ("SndSE015")
  std::vector<SoundStop> stops;    // each after the first `afterPlays` plays
  int musicStarted = -1;           // the tune index started on this pass, or -1
  bool musicSilent = false;        // no tune was playing at the end of the pass
};

struct RecordedPlay {
  int stageIndex = 0;  // a built-in (0..49) or quest (500..549) stage
  uint32_t seed = 1;
  int passes = 0;
  bool god = false;  // bullets cost nothing, so the bot keeps the play going
};

// Plays the stage headless in the current directory (the game folder), the runner's bot at the
// controls, and returns what each pass played; `plays` counts the effects started.
std::vector<PassSounds> RecordPlaySounds(const RecordedPlay& play, int& plays);

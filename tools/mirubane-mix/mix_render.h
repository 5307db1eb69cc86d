// Plays recorded passes again through the kit's mixer and has SDL's disk audio driver write the
// mix to a file: signed 16-bit stereo samples at 44100 Hz, little-endian, no header.
#pragma once

#include <string>
#include <vector>

#include "sound_log.h"

// The passes are replayed from the mixer's own callback, one buffer at a time, 25 ms of sound per
// pass: a call lands at the start of the buffer after its pass begins, as it would in the window,
// and the file depends on the log alone, not on timing. The mix goes on for `tailSeconds` after
// the last pass. False with a message when the mixer cannot be opened as the game opens it.
bool RenderMix(const std::vector<PassSounds>& passes, const std::string& rawPath, int tailSeconds,
               std::string& error);

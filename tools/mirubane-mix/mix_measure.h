// The level of a recorded mix (16-bit stereo at 44100 Hz): how many samples sit at full scale,
// where the mixer's saturating sum has clipped them, and how loud it gets.
#pragma once

#include <string>

struct MixLevel {
  double seconds = 0;
  long clippedSamples = 0;         // samples at -32768 or 32767
  int secondsWithClipping = 0;     // whole or part seconds holding any
  double worstSecondPercent = 0;   // the share of clipped samples in the worst second
  double peakDb = -200;            // the loudest sample, dB below full scale
  double loudestSecondRmsDb = -200;
};

// False when the file cannot be read.
bool MeasureMix(const std::string& rawPath, MixLevel& level);

// Sampled sound at 44100 Hz, built in floats and written as 16-bit PCM WAV.
#pragma once

#include <string>
#include <vector>

namespace gen {

constexpr int kSampleRate = 44100;

struct Pcm {
  int channels = 1;
  std::vector<float> samples;  // interleaved, nominally -1..1

  int Frames() const { return int(samples.size()) / channels; }
};

// Scales the sound so that its loudest sample has the given peak (nothing for silence).
void Normalise(Pcm& p, float peak);
// Scales the sound down, if needed, so that its RMS level is at most `rms`.
void LimitRms(Pcm& p, float rms);
// Clamps to -1..1 and writes a RIFF/WAVE file of 16-bit samples.
void WriteWav(const std::string& path, const Pcm& p);

}  // namespace gen

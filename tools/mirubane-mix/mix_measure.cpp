/*
 * Reads the raw mix whole and walks it one second at a time, 88200 interleaved 16-bit samples per
 * second. It counts samples at either full-scale value and keeps the peak and the loudest second's
 * RMS in dB against 32768. An empty file leaves the defaults.
 */
#include "mix_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

constexpr size_t kSamplesPerSecond = 44100 * 2;

// Silence is floored at -200 dB, the same as MixLevel's defaults; a peak of 16384 gives about
// -6.02 dB.
double Db(double linear) { return linear > 0 ? 20 * std::log10(linear) : -200; }

}  // namespace

bool MeasureMix(const std::string& rawPath, MixLevel& level) {
  std::ifstream in(rawPath, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A trailing odd byte is ignored.
  const size_t samples = bytes.size() / 2;
  level = MixLevel{};
  level.seconds = static_cast<double>(samples) / kSamplesPerSecond;
  int peak = 0;
  for (size_t start = 0; start < samples; start += kSamplesPerSecond) {
    const size_t end = std::min(samples, start + kSamplesPerSecond);
    long clipped = 0;
    double energy = 0;
    for (size_t i = start; i < end; ++i) {
      // Low byte first, and the int16_t cast restores the sign.
      const int s = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
      if (s == INT16_MIN || s == INT16_MAX) ++clipped;
      peak = std::max(peak, std::abs(s));
      energy += static_cast<double>(s) * s;
    }
    level.clippedSamples += clipped;
    if (clipped > 0) ++level.secondsWithClipping;
    level.worstSecondPercent =
        std::max(level.worstSecondPercent, 100.0 * static_cast<double>(clipped) / (end - start));
    level.loudestSecondRmsDb =
        std::max(level.loudestSecondRmsDb, Db(std::sqrt(energy / (end - start)) / 32768));
  }
  level.peakDb = Db(peak / 32768.0);
  return true;
}

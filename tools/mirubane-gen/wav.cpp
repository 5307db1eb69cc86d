/*
 * Builds a 44-byte RIFF/WAVE header and 16-bit little-endian samples in one byte buffer, then
 * writes the buffer to the file in a single call; Normalise and LimitRms rescale the floats
 * beforehand.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace gen {

namespace {
// Least significant byte first, as RIFF requires.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v & 0xFF));
  b.push_back(uint8_t((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
}  // namespace

void Normalise(Pcm& p, float peak) {
  float top = 0;
  for (float s : p.samples) top = std::max(top, std::fabs(s));
  if (top <= 0) return;
  // A loudest sample of 0.25 with peak 0.9 gives k = 3.6; silence returned above, so this never
  // divides by zero.
  const float k = peak / top;
  for (float& s : p.samples) s *= k;
}

void LimitRms(Pcm& p, float rms) {
  if (p.samples.empty()) return;
  double sum = 0;
  for (float s : p.samples) sum += double(s) * s;
  const double level = std::sqrt(sum / double(p.samples.size()));
  // Only ever lowers the level; quieter sound is left as it is.
  if (level <= rms) return;
  const float k = float(rms / level);
  for (float& s : p.samples) s *= k;
}

void WriteWav(const std::string& path, const Pcm& p) {
  const uint32_t dataBytes = uint32_t(p.samples.size() * 2);
  const uint32_t channels = uint32_t(p.channels);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size counts everything after its own eight bytes: the 36 header bytes plus the data.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, channels);
  Put32(b, kSampleRate);
  // Bytes per second, then bytes per frame, for 16-bit samples.
  Put32(b, kSampleRate * channels * 2);
  Put16(b, channels * 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float s : p.samples) {
    // Scaling by 32767 keeps both ends symmetric: 0.5 becomes 16384 after rounding, and -1 becomes
    // -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(b, uint32_t(uint16_t(int16_t(v))));
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  out.close();
  // Checked after close, so a failure while flushing is caught too.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace gen

/*
 * Builds sounds sample by sample into interleaved Pcm buffers: Oscillate turns a phase into one
 * raw wave value, and AddNote steps that phase while applying sweep, vibrato, envelope, filter and
 * pan, then adds the result onto what is already there. Silence makes the buffer first and FadeOut
 * tapers its end. Noise draws from the caller's Rng, so the order of AddNote calls fixes the
 * output.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {
constexpr double kTau = 6.283185307179586;

float Oscillate(Wave w, double phase, float duty, Rng& noise) {
  // Only the position within the current cycle, 0 to 1, shapes the wave.
  const double f = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return float(std::sin(kTau * f));
    case Wave::Square: return f < duty ? 0.8f : -0.8f;
    case Wave::Triangle: return float(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
    case Wave::Saw: return float(2 * f - 1) * 0.8f;
    case Wave::Noise: return noise.Signed();
  }
  return 0;
}
}  // namespace

Pcm Silence(float seconds, int channels) {
  Pcm p;
  p.channels = channels;
  // Samples are interleaved, so the count is the rounded frame count times the channels.
  p.samples.assign(size_t(std::lround(seconds * kSampleRate)) * size_t(channels), 0.0f);
  return p;
}

float MidiToFreq(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

void AddNote(Pcm& p, const Note& n, Rng& noise, bool wrap) {
  const int frames = p.Frames();
  if (frames == 0) return;
  const int first = int(std::lround(n.start * kSampleRate));
  const int count = int(std::lround(n.length * kSampleRate));
  // Equal-power pan: pan 0 gives both sides about 0.707, pan 1 gives left 0 and right 1.
  const float left = p.channels == 2 ? std::sqrt(0.5f * (1 - n.pan)) : 1.0f;
  const float right = p.channels == 2 ? std::sqrt(0.5f * (1 + n.pan)) : 1.0f;
  // The end ramp is 20 ms, or 30% of the note when shorter: a 0.04 s note gets 0.012 s.
  const float release = std::min(0.02f, n.length * 0.3f);
  double phase = 0;
  float filtered = 0;
  for (int i = 0; i < count; ++i) {
    int at = first + i;
    if (at >= frames) {
      if (!wrap) break;
      at %= frames;
    }
    // Frames before the buffer's start (negative start) are skipped, but the phase and envelope
    // clock still run.
    if (at < 0) continue;
    const float t = float(i) / kSampleRate;
    float freq = n.freq;
    // Exponential glide reaching freqEnd exactly at t = length: 880 to 1320 Hz is about 1078 Hz
    // halfway.
    if (n.freqEnd > 0) freq = n.freq * std::pow(n.freqEnd / n.freq, t / n.length);
    if (n.vibrato > 0) freq *= std::pow(2.0f, n.vibrato * float(std::sin(kTau * 5.5 * t)) / 12.0f);
    // Accumulating the phase keeps the wave continuous while the pitch changes.
    phase += double(freq) / kSampleRate;
    float level = n.volume;
    if (t < n.attack) level *= t / n.attack;
    if (n.decay > 0) level *= std::exp(-std::max(0.0f, t - n.attack) / n.decay);
    const float remaining = n.length - t;
    if (remaining < release) level *= remaining / release;
    float s = Oscillate(n.wave, phase, n.duty, noise);
    if (n.lowpass > 0) {
      // One-pole low-pass: each sample moves the output a lowpass fraction toward the input.
      filtered += n.lowpass * (s - filtered);
      s = filtered;
    }
    s *= level;
    if (p.channels == 2) {
      p.samples[size_t(at) * 2] += s * left;
      p.samples[size_t(at) * 2 + 1] += s * right;
    } else {
      p.samples[size_t(at)] += s;
    }
  }
}

void FadeOut(Pcm& p, float seconds) {
  const int frames = p.Frames();
  // The gain k rises from 0 at the last frame to nearly 1 at n frames from the end.
  const int n = std::min(frames, int(seconds * kSampleRate));
  for (int i = 0; i < n; ++i) {
    const float k = float(i) / float(n);
    const int f = frames - 1 - i;
    for (int c = 0; c < p.channels; ++c) p.samples[size_t(f) * size_t(p.channels) + size_t(c)] *= k;
  }
}

}  // namespace gen

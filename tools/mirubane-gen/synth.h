// Sound synthesis: oscillators with envelopes and pitch sweeps, and noise from a seeded
// generator, mixed into a Pcm buffer. Everything is deterministic.
#pragma once

#include "rng.h"
#include "wav.h"

namespace gen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Note {
  float start = 0;     // seconds
  float length = 0.1f;  // seconds, attack and decay included
  float freq = 440;
  float freqEnd = 0;  // 0 keeps the pitch; otherwise an exponential sweep to this
  Wave wave = Wave::Square;
  float volume = 0.3f;
  float attack = 0.005f;
  float decay = 0;  // 0 holds the level, otherwise the level falls by e per `decay` seconds
  float duty = 0.5f;
  float pan = 0;      // -1 left .. 1 right (stereo buffers)
  float vibrato = 0;  // depth in semitones, at 5.5 Hz
  float lowpass = 0;  // 0 off; else a one-pole filter coefficient 0..1 (smaller is darker)
};

Pcm Silence(float seconds, int channels);
// Mixes the note in; samples past the end wrap to the start when `wrap` is set (seamless loops),
// else they are dropped.
void AddNote(Pcm& p, const Note& n, Rng& noise, bool wrap = false);
float MidiToFreq(float midi);
// Fades the last `seconds` of the sound to silence.
void FadeOut(Pcm& p, float seconds);

}  // namespace gen

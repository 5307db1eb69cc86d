// The eleven tunes: small chiptune pieces (lead, arpeggio or pad, bass, drums) generated from a
// few numbers per tune (tempo, key, mode, chord progression, sounds, seed). Melodies are made
// phrase by phrase from chord and scale tones with a seeded generator, in the form A B A C, so
// every tune has a hook that returns. Looping tunes wrap their tails to the start for a seamless
// loop; the ending tune plays once and closes on its tonic.
#include <cmath>
#include <string>
#include <vector>

#include "jobs.h"
#include "synth.h"

namespace gen {

namespace {

enum class Drums { None, Soft, Rock, Drive, HalfTime };

struct Tune {
  const char* file;
  float bpm;
  int root;    // MIDI note of the key's tonic in the lead's octave
  bool minor;
  std::vector<int> chords;  // scale degrees 0..6, one per bar, repeated
  int bars;
  Wave lead;
  float leadDuty;
  bool arpeggio;  // 16th-note arpeggio, else a soft pad
  Drums drums;
  unsigned seed;
  bool loops;
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

int ScaleNote(const Tune& t, int degree) {
  const int* scale = t.minor ? kMinor : kMajor;
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int d = degree - octave * 7;
  return t.root + 12 * octave + scale[d];
}

// Rhythms of a bar as 16 steps: 1 starts a note.
constexpr int kRhythms[6][16] = {
    {1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0},
    {1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
    {1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
};

struct MelodyNote {
  int step;    // from the start of the phrase
  int length;  // in steps
  int degree;  // scale degree relative to the tonic
};

// A two-bar phrase over the chords that start at `bar`.
std::vector<MelodyNote> MakePhrase(const Tune& t, int bar, Rng& rng) {
  std::vector<MelodyNote> notes;
  int degree = t.chords[size_t(bar) % t.chords.size()] + 2 * rng.Below(2);
  for (int b = 0; b < 2; ++b) {
    const int chord = t.chords[size_t(bar + b) % t.chords.size()];
    const int* rhythm = kRhythms[rng.Below(6)];
    std::vector<int> starts;
    for (int s = 0; s < 16; ++s) if (rhythm[s]) starts.push_back(s);
    if (b == 1) starts.resize(std::max<size_t>(1, starts.size() - 1));  // a breath at the phrase end
    for (size_t i = 0; i < starts.size(); ++i) {
      const int s = starts[i];
      const int next = i + 1 < starts.size() ? starts[i + 1] : 16;
      const bool strong = s % 4 == 0;
      if (strong) {
        // A chord tone near the last note.
        const int tones[3] = {chord, chord + 2, chord + 4};
        int best = tones[0];
        for (int tone : tones) {
          for (int o = -7; o <= 7; o += 7) {
            if (std::abs(tone + o - degree) < std::abs(best - degree)) best = tone + o;
          }
        }
        degree = best;
      } else {
        degree += rng.Below(3) - 1 + (rng.Below(4) == 0 ? (rng.Below(2) == 0 ? 2 : -2) : 0);
      }
      degree = std::max(-2, std::min(9, degree));
      notes.push_back({b * 16 + s, next - s, degree});
    }
  }
  return notes;
}

void DrumHit(Pcm& p, Rng& rng, float at, int kind, float level) {
  switch (kind) {
    case 0: AddNote(p, {at, 0.16f, 150, 45, Wave::Sine, 0.9f * level, 0.001f, 0.06f}, rng, true); break;  // kick
    case 1:  // snare
      AddNote(p, {at, 0.16f, 1, 0, Wave::Noise, 0.45f * level, 0.001f, 0.05f, 0.5f, 0, 0, 0.6f}, rng, true);
      AddNote(p, {at, 0.08f, 220, 160, Wave::Triangle, 0.3f * level, 0.001f, 0.03f}, rng, true);
      break;
    default:  // hat
      AddNote(p, {at, 0.04f, 1, 0, Wave::Noise, 0.16f * level, 0.001f, 0.012f, 0.5f, 0.3f}, rng, true);
      break;
  }
}

void AddDrums(Pcm& p, const Tune& t, Rng& rng, float stepLen, int steps) {
  for (int s = 0; s < steps; ++s) {
    const float at = stepLen * float(s);
    const int q = s % 16;
    switch (t.drums) {
      case Drums::None: break;
      case Drums::Soft:
        if (q == 0) DrumHit(p, rng, at, 0, 0.6f);
        if (q % 4 == 2) DrumHit(p, rng, at, 2, 0.7f);
        break;
      case Drums::Rock:
        if (q == 0 || q == 8 || q == 10) DrumHit(p, rng, at, 0, 1);
        if (q == 4 || q == 12) DrumHit(p, rng, at, 1, 1);
        if (q % 2 == 0) DrumHit(p, rng, at, 2, 1);
        break;
      case Drums::Drive:
        if (q % 4 == 0) DrumHit(p, rng, at, 0, 1);
        if (q == 4 || q == 12 || (q == 14 && (s / 16) % 4 == 3)) DrumHit(p, rng, at, 1, 1);
        DrumHit(p, rng, at, 2, q % 2 == 0 ? 1.0f : 0.6f);
        break;
      case Drums::HalfTime:
        if (q == 0 || q == 6) DrumHit(p, rng, at, 0, 1);
        if (q == 8) DrumHit(p, rng, at, 1, 1);
        if (q % 4 == 0) DrumHit(p, rng, at, 2, 1);
        break;
    }
  }
}

Pcm Compose(const Tune& t) {
  const float stepLen = 60.0f / t.bpm / 4.0f;
  const int steps = t.bars * 16;
  const float tail = t.loops ? 0.0f : 2.5f;
  Pcm p = Silence(stepLen * float(steps) + tail, 2);
  Rng rng(t.seed);
  Rng noise(t.seed ^ 0x5A5A5A5Au);
  const bool wrap = t.loops;

  // Melody: phrases A B A C over each eight bars; the second time round A moves up an octave.
  const std::vector<MelodyNote> a = MakePhrase(t, 0, rng), b = MakePhrase(t, 2, rng), c = MakePhrase(t, 6, rng);
  for (int phrase = 0; phrase < t.bars / 2; ++phrase) {
    const int bar = phrase * 2;
    const int slot = phrase % 4;
    const std::vector<MelodyNote>& m = slot == 1 ? b : slot == 3 ? c : a;
    const int lift = (phrase / 4) % 2 == 1 && slot == 2 ? 7 : 0;
    for (const MelodyNote& n : m) {
      Note note;
      note.start = stepLen * float(bar * 16 + n.step);
      note.length = stepLen * float(n.length) * 0.92f;
      note.freq = MidiToFreq(float(ScaleNote(t, n.degree + lift)));
      note.wave = t.lead;
      note.duty = t.leadDuty;
      note.volume = 0.22f;
      note.attack = 0.004f;
      note.decay = 0.6f;
      note.pan = -0.25f;
      note.vibrato = n.length >= 4 ? 0.12f : 0;
      AddNote(p, note, noise, wrap);
    }
  }
  // Harmony and bass, bar by bar.
  for (int bar = 0; bar < t.bars; ++bar) {
    const int chord = t.chords[size_t(bar) % t.chords.size()];
    const int tones[3] = {ScaleNote(t, chord) - 12, ScaleNote(t, chord + 2) - 12, ScaleNote(t, chord + 4) - 12};
    const float barStart = stepLen * 16.0f * float(bar);
    if (t.arpeggio) {
      for (int s = 0; s < 16; ++s) {
        const int tone = tones[(s % 4 == 3) ? 1 : s % 3] + (s % 8 >= 4 ? 12 : 0);
        AddNote(p, {barStart + stepLen * float(s), stepLen * 0.8f, MidiToFreq(float(tone)), 0, Wave::Square, 0.07f,
                    0.002f, 0.08f, 0.25f, 0.35f}, noise, wrap);
      }
    } else {
      for (int tone : tones) {
        AddNote(p, {barStart, stepLen * 16.0f, MidiToFreq(float(tone)), 0, Wave::Saw, 0.06f, 0.12f, 0, 0.5f, 0.3f,
                    0.05f, 0.08f}, noise, wrap);
      }
    }
    const int bass = ScaleNote(t, chord) - 24;
    const int pattern[8] = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int e = 0; e < 8; ++e) {
      const int midi = bass + (t.drums == Drums::None || t.drums == Drums::Soft ? (e % 4 == 0 ? 0 : 7 * (e % 2)) : pattern[e]);
      AddNote(p, {barStart + stepLen * 2.0f * float(e), stepLen * 1.8f, MidiToFreq(float(midi)), 0, Wave::Triangle, 0.3f,
                  0.003f, 0.3f}, noise, wrap);
    }
  }
  AddDrums(p, t, noise, stepLen, steps);
  if (!t.loops) {
    // Close on the tonic chord and let it ring.
    const float end = stepLen * float(steps);
    for (int d : {0, 2, 4, 7}) {
      AddNote(p, {end, tail, MidiToFreq(float(ScaleNote(t, d))), 0, Wave::Triangle, 0.18f, 0.01f, 0.9f, 0.5f,
                  float(d - 3) / 6}, noise);
    }
    AddNote(p, {end, tail, MidiToFreq(float(ScaleNote(t, 0) - 24)), 0, Wave::Triangle, 0.35f, 0.01f, 1.0f}, noise);
    FadeOut(p, 0.5f);
  }
  Normalise(p, 0.8f);
  return p;
}

const std::vector<Tune>& Tunes() {
  static const std::vector<Tune> kTunes = {
      // Main menu: bright and friendly.
      {"BGM01.mp3", 112, 72, false, {0, 4, 5, 3}, 16, Wave::Square, 0.5f, true, Drums::Rock, 101, true},
      // Stage select: light, walking pace.
      {"BGM02.mp3", 100, 77, false, {0, 2, 3, 4}, 12, Wave::Triangle, 0.5f, true, Drums::Soft, 102, true},
      // Editor: calm, for thinking.
      {"BGM03.mp3", 92, 67, false, {0, 3, 1, 4}, 12, Wave::Triangle, 0.5f, false, Drums::None, 103, true},
      // Stages 1 to 10: upbeat minor.
      {"BGM04.mp3", 140, 69, true, {0, 5, 2, 6}, 20, Wave::Square, 0.25f, true, Drums::Rock, 104, true},
      // Stages 11 to 20.
      {"BGM05.mp3", 150, 76, true, {0, 3, 6, 2}, 20, Wave::Square, 0.5f, true, Drums::Drive, 105, true},
      // Stages 21 to 30.
      {"BGM06.mp3", 156, 74, true, {0, 6, 5, 4}, 20, Wave::Saw, 0.5f, true, Drums::Drive, 106, true},
      // Stages 31 to 40: tense.
      {"BGM07.mp3", 164, 71, true, {0, 5, 3, 4}, 24, Wave::Square, 0.25f, true, Drums::Drive, 107, true},
      // Quest board: bouncy major.
      {"BGM08.mp3", 108, 74, false, {0, 5, 1, 4}, 16, Wave::Square, 0.125f, true, Drums::HalfTime, 108, true},
      // Stage files and quest stages.
      {"BGM09.mp3", 146, 67, true, {0, 3, 4, 0}, 20, Wave::Square, 0.5f, true, Drums::Rock, 109, true},
      // Stages 41 to 50: the fastest and darkest.
      {"BGM10.mp3", 172, 72, true, {0, 5, 6, 0}, 24, Wave::Saw, 0.5f, true, Drums::Drive, 110, true},
      // Ending: warm and slow, played once. 24 bars at 80 bpm and the closing chord make 74.5 s,
      // a little longer than the ending roll's eleven pages and rests (2812 frames, 70.3 s).
      {"BGM11.mp3", 80, 65, false, {0, 4, 5, 2, 3, 0, 3, 4}, 24, Wave::Triangle, 0.5f, false, Drums::Soft, 111, false},
  };
  return kTunes;
}

}  // namespace

void AddMusic(Jobs& jobs) {
  for (const Tune& t : Tunes()) {
    jobs.sounds.push_back({std::string("image/BGM/") + t.file, [&t] { return Compose(t); }});
  }
}

}  // namespace gen

// The 22 sound effects, each short and distinct: blips for the menus, chimes for items and
// rewards, noise bursts for hits and blasts, and two jingles for clear and game over.
#include <string>
#include <vector>

#include "jobs.h"
#include "synth.h"

namespace gen {

namespace {

// A sequence of tones of one kind, one after another.
void Arpeggio(Pcm& p, Rng& rng, float start, float step, const std::vector<float>& midi, Note base) {
  for (size_t i = 0; i < midi.size(); ++i) {
    Note n = base;
    n.start = start + step * float(i);
    n.freq = MidiToFreq(midi[i]);
    AddNote(p, n, rng);
  }
}

// Every effect peaks at 0.75, which leaves room for the MP3 encoder's overshoot on square waves,
// and is no louder than -10 dBFS RMS, so that a held buzz does not drown the blips around it.
Pcm Finish(Pcm p) {
  Normalise(p, 0.75f);
  LimitRms(p, 0.316f);
  return p;
}

Pcm CursorMove() {  // SE001
  Pcm p = Silence(0.09f, 1);
  Rng r(1);
  AddNote(p, {0, 0.08f, 880, 1320, Wave::Square, 0.5f, 0.002f, 0.03f, 0.25f}, r);
  return Finish(p);
}

Pcm Confirm() {  // SE002
  Pcm p = Silence(0.32f, 1);
  Rng r(2);
  Arpeggio(p, r, 0, 0.07f, {84, 91}, Note{0, 0.24f, 0, 0, Wave::Square, 0.45f, 0.003f, 0.08f, 0.5f});
  return Finish(p);
}

Pcm EditorClick() {  // SE003
  Pcm p = Silence(0.05f, 1);
  Rng r(3);
  AddNote(p, {0, 0.04f, 1800, 1200, Wave::Square, 0.5f, 0.001f, 0.01f, 0.5f}, r);
  return Finish(p);
}

Pcm BallPop() {  // SE004: very frequent, so soft and short
  Pcm p = Silence(0.06f, 1);
  Rng r(4);
  AddNote(p, {0, 0.055f, 700, 520, Wave::Triangle, 0.6f, 0.001f, 0.02f}, r);
  return Finish(p);
}

Pcm LaunchHint() {  // SE005: a low double buzz
  Pcm p = Silence(0.3f, 1);
  Rng r(5);
  for (int i = 0; i < 2; ++i) AddNote(p, {0.13f * float(i), 0.1f, 196, 0, Wave::Square, 0.4f, 0.002f, 0, 0.4f}, r);
  return Finish(p);
}

Pcm PatternStart() {  // SE006: a short falling "pew"
  Pcm p = Silence(0.12f, 1);
  Rng r(6);
  AddNote(p, {0, 0.11f, 1400, 380, Wave::Saw, 0.5f, 0.002f, 0.05f}, r);
  return Finish(p);
}

Pcm BarHit() {  // SE007: crunch and a falling tone
  Pcm p = Silence(0.5f, 1);
  Rng r(7);
  AddNote(p, {0, 0.35f, 1, 0, Wave::Noise, 0.6f, 0.001f, 0.08f, 0.5f, 0, 0, 0.35f}, r);
  AddNote(p, {0, 0.45f, 300, 60, Wave::Square, 0.5f, 0.002f, 0.15f, 0.5f}, r);
  return Finish(p);
}

Pcm ClearJingle() {  // SE008: a bright fanfare, about 2.6 s
  Pcm p = Silence(2.7f, 2);
  Rng r(8);
  const Note lead{0, 0.16f, 0, 0, Wave::Square, 0.3f, 0.004f, 0.2f, 0.5f, -0.2f};
  Arpeggio(p, r, 0, 0.12f, {72, 76, 79, 84, 79, 84}, lead);
  Note hold = lead;
  hold.length = 1.6f;
  hold.decay = 0.8f;
  hold.vibrato = 0.15f;
  Arpeggio(p, r, 0.8f, 0, {88}, hold);
  Note chord{0.8f, 1.8f, 0, 0, Wave::Triangle, 0.25f, 0.01f, 0.9f, 0.5f, 0.2f};
  for (float m : {60.0f, 64.0f, 67.0f, 72.0f}) Arpeggio(p, r, 0.8f, 0, {m}, chord);
  return Finish(p);
}

Pcm GameOverJingle() {  // SE009: slow falling minor line, about 2.8 s
  Pcm p = Silence(2.9f, 2);
  Rng r(9);
  const Note lead{0, 0.42f, 0, 0, Wave::Triangle, 0.4f, 0.01f, 0.5f, 0.5f, -0.1f, 0.1f};
  Arpeggio(p, r, 0, 0.4f, {69, 67, 64, 62}, lead);
  Note last = lead;
  last.length = 1.2f;
  last.decay = 0.6f;
  Arpeggio(p, r, 1.6f, 0, {57}, last);
  Note bass{0, 2.7f, 0, 0, Wave::Square, 0.15f, 0.05f, 1.2f, 0.3f, 0.1f, 0, 0.2f};
  Arpeggio(p, r, 0, 0, {45}, bass);
  return Finish(p);
}

Pcm ItemChime() {  // SE010: sparkly rising arpeggio
  Pcm p = Silence(0.3f, 1);
  Rng r(10);
  Arpeggio(p, r, 0, 0.04f, {84, 88, 91, 96}, Note{0, 0.14f, 0, 0, Wave::Square, 0.35f, 0.002f, 0.05f, 0.25f});
  return Finish(p);
}

Pcm BombStart() {  // SE011: a rising whoosh with a deep hum
  Pcm p = Silence(1.3f, 1);
  Rng r(11);
  AddNote(p, {0, 1.25f, 1, 0, Wave::Noise, 0.5f, 0.5f, 0, 0.5f, 0, 0, 0.08f}, r);
  AddNote(p, {0, 1.25f, 80, 320, Wave::Saw, 0.35f, 0.3f, 0, 0.5f, 0, 0, 0.1f}, r);
  return Finish(p);
}

Pcm BombBlast() {  // SE012: explosion noise with a low thump
  Pcm p = Silence(0.9f, 1);
  Rng r(12);
  AddNote(p, {0, 0.85f, 1, 0, Wave::Noise, 0.8f, 0.002f, 0.22f, 0.5f, 0, 0, 0.12f}, r);
  AddNote(p, {0, 0.5f, 110, 35, Wave::Sine, 0.8f, 0.002f, 0.2f}, r);
  return Finish(p);
}

Pcm WarningChime() {  // SE013: a bell
  Pcm p = Silence(0.4f, 1);
  Rng r(13);
  AddNote(p, {0, 0.38f, MidiToFreq(88), 0, Wave::Sine, 0.5f, 0.002f, 0.12f}, r);
  AddNote(p, {0, 0.38f, MidiToFreq(88) * 2.76f, 0, Wave::Sine, 0.2f, 0.002f, 0.05f}, r);
  return Finish(p);
}

Pcm LaserZap() {  // SE014
  Pcm p = Silence(0.7f, 1);
  Rng r(14);
  AddNote(p, {0, 0.65f, 2400, 200, Wave::Square, 0.4f, 0.002f, 0.3f, 0.3f, 0, 0.6f}, r);
  AddNote(p, {0, 0.65f, 1, 0, Wave::Noise, 0.2f, 0.002f, 0.2f, 0.5f, 0, 0, 0.3f}, r);
  return Finish(p);
}

Pcm EmblemShimmer() {  // SE015: a swelling major chord with sparkles
  Pcm p = Silence(1.8f, 2);
  Rng r(15);
  for (float m : {60.0f, 64.0f, 67.0f, 71.0f, 76.0f}) {
    AddNote(p, {0, 1.7f, MidiToFreq(m), 0, Wave::Triangle, 0.18f, 0.25f, 0.8f, 0.5f, (m - 66) / 20, 0.1f}, r);
  }
  Arpeggio(p, r, 0.1f, 0.06f, {96, 100, 103, 108, 103, 108}, Note{0, 0.2f, 0, 0, Wave::Sine, 0.15f, 0.002f, 0.08f, 0.5f, 0.4f});
  return Finish(p);
}

Pcm TypeTick() {  // SE016
  Pcm p = Silence(0.04f, 1);
  Rng r(16);
  AddNote(p, {0, 0.035f, 1200, 0, Wave::Square, 0.4f, 0.001f, 0.01f, 0.3f}, r);
  return Finish(p);
}

Pcm LevelUp() {  // SE017
  Pcm p = Silence(0.9f, 1);
  Rng r(17);
  Arpeggio(p, r, 0, 0.08f, {67, 72, 76, 79, 84}, Note{0, 0.12f, 0, 0, Wave::Square, 0.35f, 0.002f, 0.06f, 0.5f});
  Arpeggio(p, r, 0.4f, 0, {88}, Note{0, 0.45f, 0, 0, Wave::Square, 0.35f, 0.002f, 0.2f, 0.5f, 0, 0.2f});
  return Finish(p);
}

Pcm PageFlip() {  // SE018
  Pcm p = Silence(0.14f, 1);
  Rng r(18);
  AddNote(p, {0, 0.13f, 1, 0, Wave::Noise, 0.5f, 0.03f, 0.04f, 0.5f, 0, 0, 0.6f}, r);
  return Finish(p);
}

// SE019: a trill that rises and swells through the board's 4.2-second wait, up to the stamp.
Pcm Anticipation() {
  constexpr int kNotes = 58;  // 0.07 s apart: 4.06 s
  Pcm p = Silence(4.15f, 1);
  Rng r(19);
  for (int i = 0; i < kNotes; ++i) {
    const float rise = float(i) / float(kNotes - 1);
    AddNote(p, {0.07f * float(i), 0.06f, MidiToFreq(float(72 + (i % 2) * 3 + i / 8)), 0, Wave::Square,
                0.1f + 0.3f * rise, 0.002f, 0.03f, 0.25f, 0, 0, 0.4f}, r);
  }
  return Finish(p);
}

Pcm Accept() {  // SE020
  Pcm p = Silence(0.45f, 1);
  Rng r(20);
  Arpeggio(p, r, 0, 0.1f, {79, 84}, Note{0, 0.3f, 0, 0, Wave::Triangle, 0.5f, 0.003f, 0.12f});
  return Finish(p);
}

Pcm StampReward() {  // SE021: thump and chime
  Pcm p = Silence(0.8f, 1);
  Rng r(21);
  AddNote(p, {0, 0.2f, 160, 50, Wave::Sine, 0.8f, 0.001f, 0.06f}, r);
  AddNote(p, {0, 0.12f, 1, 0, Wave::Noise, 0.3f, 0.001f, 0.03f, 0.5f, 0, 0, 0.3f}, r);
  Arpeggio(p, r, 0.12f, 0.08f, {84, 88, 91}, Note{0, 0.5f, 0, 0, Wave::Sine, 0.35f, 0.002f, 0.2f});
  return Finish(p);
}

Pcm Refuse() {  // SE022
  Pcm p = Silence(0.32f, 1);
  Rng r(22);
  Arpeggio(p, r, 0, 0.14f, {52, 48}, Note{0, 0.13f, 0, 0, Wave::Square, 0.4f, 0.002f, 0, 0.5f, 0, 0, 0.4f});
  return Finish(p);
}

}  // namespace

void AddSoundEffects(Jobs& jobs) {
  struct Effect {
    const char* file;
    Pcm (*synth)();
  };
  static const Effect kEffects[] = {
      {"SE001.mp3", CursorMove},  {"SE002.mp3", Confirm},        {"SE003.mp3", EditorClick},
      {"SE004.wav", BallPop},     {"SE005.mp3", LaunchHint},     {"SE006.wav", PatternStart},
      {"SE007.mp3", BarHit},      {"SE008.mp3", ClearJingle},    {"SE009.mp3", GameOverJingle},
      {"SE010.wav", ItemChime},   {"SE011.mp3", BombStart},      {"SE012.wav", BombBlast},
      {"SE013.mp3", WarningChime}, {"SE014.mp3", LaserZap},      {"SE015.mp3", EmblemShimmer},
      {"SE016.mp3", TypeTick},    {"SE017.mp3", LevelUp},        {"SE018.mp3", PageFlip},
      {"SE019.mp3", Anticipation}, {"SE020.mp3", Accept},        {"SE021.mp3", StampReward},
      {"SE022.mp3", Refuse},
  };
  for (const Effect& e : kEffects) jobs.sounds.push_back({std::string("image/SE/") + e.file, e.synth});
}

}  // namespace gen

// Sound effects (three play buffers each) and streamed music, decoded by SDL2_mixer. The run's audio
// device (devices.h) plays them: on the desktop the mixer, headless a model of their lengths, where
// nothing is heard: each effect and tune is decoded only to learn its length, and it "plays" for
// that long in virtual time, so that SndIsPlaying and MusicIsPlaying end on time. The effects' and
// the music's volumes scale the mixer's channel and music levels below its headroom; while the
// window is minimised both pause (a paused effect still counts as playing, so the game waits for it
// as before).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/background_loads.h"
#include "platform/devices.h"
#include "platform/file_layer.h"
#include "platform/kit.h"
#include "platform/platform_state.h"

namespace {

// Reads an effect and decodes it whole. The stream is closed here: SDL_mixer, asked to close it
// itself, forgets to for some files it cannot decode.
Mix_Chunk* DecodeEffect(const char* path) {
  std::vector<uint8_t> bytes;
  if (!FileReadAll(path, bytes) || bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  return chunk;
}

// An effect decoded on the worker.
class SoundJob : public LoadJob {
 public:
  explicit SoundJob(std::string path) : path_(std::move(path)) {}
  ~SoundJob() override {
    if (chunk_) Mix_FreeChunk(chunk_);
  }
  void Run() override { chunk_ = DecodeEffect(path_.c_str()); }
  Mix_Chunk* chunk_ = nullptr;

 private:
  std::string path_;
};

constexpr int kBuffersPerSound = 3;
constexpr int kMixChannels = 256;
// The level of effects and music, of MIX_MAX_VOLUME (128): 10 dB below full. Effects and tunes are
// made to peak near full scale, and the mixer's sum saturates; in busy play the music and three or
// four effects peak together up to 9 dB over full scale (the loudest of the 50 stages played by
// the runner's bot). docs/sound.md has the measurements (mirubane-mix).
constexpr int kMixVolume = 40;

}  // namespace

struct Sound {
  Mix_Chunk* chunk = nullptr;        // null for a load that failed
  SoundJob* pending = nullptr;       // a background load not taken yet
  uint32_t lengthMs = 0;
  std::string name;
  int channel[kBuffersPerSound] = {-1, -1, -1};   // window: mixer channel of each buffer
  uint32_t startMs[kBuffersPerSound] = {};         // headless: virtual start of each buffer
  bool started[kBuffersPerSound] = {};
  int next = 0;                                    // buffer used by the next play
};

namespace {

// Lifetime: from PlatformInit to PlatformShutdown (the volumes may be set before the first).
struct AudioState {
  bool open = false;
  int frequency = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  std::vector<Sound> sounds;
  bool background = false;  // AssetLoadsInBackground
  std::vector<uint8_t> musicBytes;  // the stream reads from this buffer while the tune plays
  Mix_Music* music = nullptr;
  bool musicLoops = false;
  uint32_t musicStartMs = 0, musicLengthMs = 0;
  bool musicActive = false;
  int effectPercent = 100, musicPercent = 100;  // may be set before the mixer opens
  bool paused = false;  // the window is minimised
};
AudioState gAudio;

constexpr int kNotedAnswers = 32;

// Lifetime: the whole run. SndIsPlaying's answers, noted for a replay's recording or fed from
// its playback.
struct AnswerLog {
  uint32_t noted = 0;
  int calls = 0;
  uint32_t fed = 0;
  int fedLeft = 0;
  int fedNext = 0;
};
AnswerLog gAnswers;

uint32_t ChunkLengthMs(const Mix_Chunk* chunk) {
  int bytesPerFrame = SDL_AUDIO_BITSIZE(gAudio.format) / 8 * gAudio.channels;
  if (bytesPerFrame <= 0 || gAudio.frequency <= 0) return 0;
  uint64_t frames = chunk->alen / static_cast<uint32_t>(bytesPerFrame);
  return static_cast<uint32_t>(frames * 1000 / static_cast<uint64_t>(gAudio.frequency));
}

// Takes a background load's effect, waiting for the worker if it must.
void TakePending(Sound& s) {
  SoundJob* job = s.pending;
  s.pending = nullptr;
  BackgroundLoadsWait(job);
  if (!job->Done()) return;
  s.chunk = std::exchange(job->chunk_, nullptr);
  if (s.chunk) s.lengthMs = ChunkLengthMs(s.chunk);
}

// The sound of a handle that loaded, its effect taken from the worker first if it is pending;
// null for a bad handle or a failed load (which plays as nothing).
Sound* FindSound(int handle) {
  if (handle < 0 || handle >= static_cast<int>(gAudio.sounds.size())) return nullptr;
  Sound& s = gAudio.sounds[static_cast<size_t>(handle)];
  if (s.pending) TakePending(s);
  return s.chunk ? &s : nullptr;
}

// The effects' volume in percent as the channels' level (0..MIX_MAX_VOLUME, under the master level).
int ChannelLevel(int percent) { return (MIX_MAX_VOLUME * percent + 50) / 100; }

// The music's volume in percent as its level (0..kMixVolume).
int MusicLevel(int percent) { return (kMixVolume * percent + 50) / 100; }

void FreeMusic() {
  if (gAudio.music) {
    Mix_HaltMusic();
    Mix_FreeMusic(gAudio.music);
  }
  gAudio.music = nullptr;
  gAudio.musicBytes.clear();
  gAudio.musicActive = false;
}

}  // namespace

void AudioInit() {
  gAnswers = AnswerLog{};
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
  gAudio.open = true;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels)) {
    gAudio.frequency = frequency;
    gAudio.format = format;
    gAudio.channels = channels;
  }
  Mix_AllocateChannels(kMixChannels);
  // The same headroom for every effect and the music, so the balance stays as made; the player's
  // volumes scale the channels under the master level and the music within its level.
  Mix_MasterVolume(kMixVolume);
  Mix_Volume(-1, ChannelLevel(gAudio.effectPercent));
  Mix_VolumeMusic(MusicLevel(gAudio.musicPercent));
}

void AudioShutdown() {
  FreeMusic();
  if (gAudio.open) Mix_HaltChannel(-1);
  for (Sound& s : gAudio.sounds)
    if (s.chunk) Mix_FreeChunk(s.chunk);
  if (gAudio.open) Mix_CloseAudio();
  gAudio = AudioState{};
}

// Only the window's events call this: the headless model of lengths never pauses.
void AudioPauseAll(bool paused) {
  if (!gAudio.open || paused == gAudio.paused) return;
  gAudio.paused = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void AudioVolumes(int* effectPercent, int* musicPercent) {
  *effectPercent = gAudio.effectPercent;
  *musicPercent = gAudio.musicPercent;
}

void SndSetVolume(int percent) {
  gAudio.effectPercent = std::clamp(percent, 0, 100);
  if (gAudio.open) Mix_Volume(-1, ChannelLevel(gAudio.effectPercent));
}

void MusicSetVolume(int percent) {
  gAudio.musicPercent = std::clamp(percent, 0, 100);
  if (gAudio.open) Mix_VolumeMusic(MusicLevel(gAudio.musicPercent));
}

const char* SoundNameOf(int handle) {
  const Sound* s = FindSound(handle);
  return s ? s->name.c_str() : "";
}

void SndSetName(int handle, const char* name) {
  if (handle >= 0 && handle < static_cast<int>(gAudio.sounds.size()) && name)
    gAudio.sounds[static_cast<size_t>(handle)].name = name;
}

void SoundLoadsInBackground(bool on) { gAudio.background = on; }

void SoundWaitForLoads() {
  for (Sound& s : gAudio.sounds)
    if (s.pending) TakePending(s);
}

int SndLoaded(int handle) { return FindSound(handle) ? 1 : 0; }

int SndLoad(const char* path, int, int) {
  if (!gAudio.open || !path) return -1;
  Sound s;
  if (gAudio.background) {
    s.pending = new SoundJob(path);
    BackgroundLoadsQueue(s.pending);
  } else {
    s.chunk = DecodeEffect(path);
    if (!s.chunk) return -1;
    s.lengthMs = ChunkLengthMs(s.chunk);
  }
  gAudio.sounds.push_back(std::move(s));
  return static_cast<int>(gAudio.sounds.size()) - 1;
}

// Plays from the start on the sound's next buffer; a fourth overlapping play restarts the oldest.
int SndPlay(int handle, int, int) {
  Sound* s = FindSound(handle);
  if (!s) return -1;
  HostTraceSound(handle);
  int i = s->next;
  s->next = (s->next + 1) % kBuffersPerSound;
  return Devices().audio->playEffect(*s, i);
}

int SndStop(int handle) {
  Sound* s = FindSound(handle);
  if (!s) return -1;
  HostTraceSoundStop(handle);
  for (int i = 0; i < kBuffersPerSound; ++i) {
    Devices().audio->stopEffect(*s, i);
    s->started[i] = false;
    s->channel[i] = -1;
  }
  return 0;
}

namespace {

int DeviceIsPlaying(int handle) {
  Sound* s = FindSound(handle);
  if (!s) return 0;
  for (int i = 0; i < kBuffersPerSound; ++i)
    if (Devices().audio->effectPlaying(*s, i)) return 1;
  return 0;
}

}  // namespace

int SndIsPlaying(int handle) {
  AnswerLog& log = gAnswers;
  int answer;
  if (log.fedLeft > 0) {
    answer = (log.fed >> log.fedNext) & 1u;
    ++log.fedNext;
    --log.fedLeft;
  } else {
    answer = DeviceIsPlaying(handle);
  }
  if (log.calls < kNotedAnswers && answer) log.noted |= 1u << log.calls;
  if (log.calls < INT_MAX) ++log.calls;
  return answer;
}

int SndTakeAnswers(uint32_t* answers) {
  const int calls = gAnswers.calls;
  if (answers) *answers = gAnswers.noted;
  gAnswers.noted = 0;
  gAnswers.calls = 0;
  return calls;
}

void SndFeedAnswers(uint32_t answers, int count) {
  gAnswers.fed = answers;
  gAnswers.fedLeft = count < 0 ? 0 : (count > kNotedAnswers ? kNotedAnswers : count);
  gAnswers.fedNext = 0;
}

int MusicPlayFile(const char* path, int type) {
  FreeMusic();
  HostSetMusicPlaying("");
  if (!gAudio.open || !path) return -1;
  if (!FileReadAll(path, gAudio.musicBytes) || gAudio.musicBytes.empty()) return -1;
  SDL_RWops* rw =
      SDL_RWFromConstMem(gAudio.musicBytes.data(), static_cast<int>(gAudio.musicBytes.size()));
  gAudio.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!gAudio.music) {
    gAudio.musicBytes.clear();
    return -1;
  }
  gAudio.musicLoops = type == 3;
  double seconds = Mix_MusicDuration(gAudio.music);
  gAudio.musicLengthMs = seconds > 0 ? static_cast<uint32_t>(seconds * 1000.0) : 0;
  gAudio.musicStartMs = TimeNowMs();
  gAudio.musicActive = true;
  HostSetMusicPlaying(path);
  return Devices().audio->playMusic();
}

int MusicStop() {
  FreeMusic();
  HostSetMusicPlaying("");
  return 0;
}

int MusicStopMidi() { return 0; }  // no MIDI music is ever played

int MusicIsPlaying() {
  if (!gAudio.musicActive) return 0;
  return Devices().audio->musicPlaying() ? 1 : 0;
}

// ---- The mixer: heard on the sound device ----

namespace {

bool MixerEffectPlaying(const Sound& s, int i) {
  return s.channel[i] >= 0 && Mix_Playing(s.channel[i]) && Mix_GetChunk(s.channel[i]) == s.chunk;
}

int MixerPlayEffect(Sound& s, int i) {
  if (s.channel[i] >= 0 && Mix_GetChunk(s.channel[i]) == s.chunk) Mix_HaltChannel(s.channel[i]);
  s.channel[i] = Mix_PlayChannel(-1, s.chunk, 0);
  if (s.channel[i] >= 0 && gAudio.paused) Mix_Pause(s.channel[i]);
  return s.channel[i] >= 0 ? 0 : -1;
}

void MixerStopEffect(Sound& s, int i) {
  if (MixerEffectPlaying(s, i)) Mix_HaltChannel(s.channel[i]);
}

int MixerPlayMusic() {
  if (Mix_PlayMusic(gAudio.music, gAudio.musicLoops ? -1 : 0) != 0) return -1;
  if (gAudio.paused) Mix_PauseMusic();
  return 0;
}

bool MixerMusicPlaying() { return Mix_PlayingMusic() != 0; }

// ---- Headless: the lengths in virtual time ----

bool ModelEffectPlaying(const Sound& s, int i) {
  return s.started[i] && TimeNowMs() - s.startMs[i] < s.lengthMs;
}

int ModelPlayEffect(Sound& s, int i) {
  s.started[i] = true;
  s.startMs[i] = TimeNowMs();
  return 0;
}

bool ModelMusicPlaying() {
  return gAudio.musicLoops || TimeNowMs() - gAudio.musicStartMs < gAudio.musicLengthMs;
}

}  // namespace

const AudioDevice kMixerAudio = {MixerPlayEffect, MixerEffectPlaying, MixerStopEffect,
                                 MixerPlayMusic, MixerMusicPlaying};
// Stopping a play or starting a tune leaves the model nothing more to do.
const AudioDevice kLengthModelAudio = {ModelPlayEffect, ModelEffectPlaying, [](Sound&, int) {},
                                       [] { return 0; }, ModelMusicPlaying};

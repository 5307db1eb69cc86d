#include "mix_render.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/kit.h"
#include "platform/platform_state.h"
#include "core/assets.h"

namespace {

constexpr int kRate = 44100;
constexpr int kPassesPerSecond = 40;
constexpr int kBytesPerFrame = 4;  // 16-bit stereo
constexpr uint32_t kGiveUpMs = 10 * 60 * 1000;

// Lifetime: one RenderMix. Set up by the caller; once `armed`, touched only by the mixer's thread.
struct Replay {
  const std::vector<PassSounds>* passes = nullptr;
  std::map<std::string, int> soundOf;  // catalogue name -> handle
  size_t next = 0;
  int64_t bytesBefore = 0;  // what the device was given before the replay began: silence
  int64_t framesMixed = 0;  // since the replay began
  int64_t endFrame = 0;
  std::atomic<bool> armed{false}, done{false};
};

int64_t PassStartFrame(size_t pass) { return static_cast<int64_t>(pass) * kRate / kPassesPerSecond; }

int SoundOf(const Replay& r, const std::string& name) {
  auto found = r.soundOf.find(name);
  return found == r.soundOf.end() ? -1 : found->second;
}

void PlayPass(const Replay& r, const PassSounds& pass) {
  size_t stop = 0;
  for (size_t i = 0; i <= pass.plays.size(); ++i) {
    for (; stop < pass.stops.size() && pass.stops[stop].afterPlays == i; ++stop)
      SndStop(SoundOf(r, pass.stops[stop].sound));
    if (i < pass.plays.size()) SndPlay(SoundOf(r, pass.plays[i]), 1, 1);
  }
  if (pass.musicStarted >= 0)
    PlayMusicByIndex(pass.musicStarted);
  else if (pass.musicSilent && MusicIsPlaying())
    MusicStop();
}

// Called by SDL_mixer after each buffer is mixed, on its thread and under its lock (which the
// kit's calls take again, as the lock allows): the calls of every pass that has begun by the end
// of this buffer take effect from the next one.
void AfterBuffer(void* user, Uint8*, int bytes) {
  Replay& r = *static_cast<Replay*>(user);
  if (!r.armed || r.done) {
    if (!r.armed) r.bytesBefore += bytes;
    return;
  }
  r.framesMixed += bytes / kBytesPerFrame;
  const auto& passes = *r.passes;
  while (r.next < passes.size() && PassStartFrame(r.next) < r.framesMixed) PlayPass(r, passes[r.next++]);
  if (r.next == passes.size() && r.framesMixed >= r.endFrame) r.done = true;
}

bool KeepBytes(const std::string& path, int64_t from, int64_t count, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes(static_cast<size_t>(count));
  in.seekg(from);
  if (!in || !in.read(bytes.data(), count)) {
    error = "the disk audio driver wrote less than the mix";
    return false;
  }
  in.close();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.write(bytes.data(), count)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

bool RenderMix(const std::vector<PassSounds>& passes, const std::string& rawPath, int tailSeconds,
               std::string& error) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", rawPath.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as the mixer goes; the replay keeps the time
  HostConfigure(HostOptions{});           // the window's audio path: the mixer really plays
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no disk audio driver: ") + SDL_GetError();
    return false;
  }
  AudioInit();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || rate != kRate || channels != 2 ||
      format != AUDIO_S16LSB) {
    error = "the mixer did not open as 44100 Hz 16-bit stereo";
    AudioShutdown();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Replay replay;
  replay.passes = &passes;
  replay.endFrame = PassStartFrame(passes.size()) + static_cast<int64_t>(tailSeconds) * kRate;
  Mix_SetPostMix(AfterBuffer, &replay);
  for (int n = 1; n <= kSoundCount; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "SndSE%03d", n);
    replay.soundOf[name] = SndLoad(SoundPath(n), 3, -1);
  }
  replay.armed = true;
  const uint32_t start = SDL_GetTicks();
  while (!replay.done && SDL_GetTicks() - start < kGiveUpMs) SDL_Delay(5);
  Mix_SetPostMix(nullptr, nullptr);
  AudioShutdown();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (!replay.done) {
    error = "the mixer stopped before the replay was over";
    return false;
  }
  // Keep the replay alone: the silence the device played while the sounds loaded, and whatever
  // it mixed after the end, depend on timing.
  return KeepBytes(rawPath, replay.bytesBefore, replay.endFrame * kBytesPerFrame, error);
}

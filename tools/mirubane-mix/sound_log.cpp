/*
 * Runs the game headless with the play bot feeding input. A frame-end hook appends each pass's
 * effect plays, stops and music changes to a local log, and both hooks are cleared once GameMain
 * returns.
 */
#include "sound_log.h"

#include "runner/direct_play.h"
#include "runner/play_bot.h"
#include "core/assets.h"
#include "shell/game_main.h"
#include "core/run_cheats.h"

namespace {

constexpr int kTunes = 11;

// Paths outside the first kTunes indices, and indices whose MusicPath is null, give -1.
int TuneIndexOf(const std::string& path) {
  for (int i = 0; i < kTunes; ++i)
    if (const char* p = MusicPath(i); p && path == p) return i;
  return -1;
}

void KeepPass(const FrameRecord& frame, void* user) {
  auto& log = *static_cast<std::vector<PassSounds>*>(user);
  PassSounds pass;
  pass.plays = frame.sounds;
  pass.stops = frame.stops;
  if (!frame.musicStarted.empty()) pass.musicStarted = TuneIndexOf(frame.musicStarted);
  // Taken at the end of the pass, from the tune the host reports as playing.
  pass.musicSilent = HostMusicPlaying().empty();
  log.push_back(std::move(pass));
}

void BotPlays(HostInput& input, void*) { PlayBotInput(input); }

// StartPlay takes no arguments, so the stage it starts is set on this global before GameMain runs.
DirectPlay gPlay;
void StartPlay() { StartDirectPlay(gPlay); }

}  // namespace

std::vector<PassSounds> RecordPlaySounds(const RecordedPlay& play, int& plays) {
  std::vector<PassSounds> log;
  HostOptions host;
  host.headless = true;
  host.noDraw = true;
  host.seed = play.seed;
  host.maxFrames = play.passes;
  HostConfigure(host);
  HostSetFrameEnd(KeepPass, &log);
  ResetPlayBot();
  HostSetInputHook(BotPlays, nullptr);
  RunCheats.BulletsHarmless = play.god ? 1 : 0;
  gPlay.kind = DirectPlay::BuiltIn;
  gPlay.stageIndex = play.stageIndex;
  GameMain(StartPlay);
  HostSetFrameEnd(nullptr, nullptr);
  HostSetInputHook(nullptr, nullptr);
  plays = 0;
  // Counts effect starts over all passes.
  for (const PassSounds& pass : log) plays += static_cast<int>(pass.plays.size());
  return log;
}

// Recording: armed while a play fades in (the room is reserved then), started on its first pass
// after the fade-in, one packed pass and every 40 passes a check, finished and kept when the pass
// leaves the play scene. A pass allocates nothing. A play longer than the room stops recording
// with a line in the log and is kept, cut short, when it ends.
#include <algorithm>

#include "play/play_state.h"
#include "replay/replay_flow.h"
#include "replay/replay_passes.h"
#include "replay/replay_store.h"
#include "core/shell_state.h"

namespace {

// Options of the host program, not game state (ResetReplays leaves them alone).
// Lifetime: the whole run.
struct RecordOptions {
  std::string firstPlayPath;
  bool firstPlayWritten = false;
  std::string keepFolder;  // --keep-replays: a copy of every replay, numbered
  uint32_t keepNumber = 1;
  size_t room = kReplayRecordingRoom;
};
RecordOptions gRecordOptions;

bool PlayEntering() {
  return Shell.Scene == ScenePlay && Shell.FadeLevel > 0 && Shell.FadeState != FadeOut;
}

void Arm() {
  auto& r = Replays.recorder;
  if (!r.start) r.start = std::make_unique<GameStateImage>();
  if (r.roomSize != gRecordOptions.room) {
    r.room.reset(new uint8_t[gRecordOptions.room]);  // left uninitialised: pages are used as filled
    r.roomSize = gRecordOptions.room;
  }
  r.checks.reserve(ReplayCheckCount(kReplayMaxPasses));
  ReplayContentHash();
  r.phase = RecorderPhase::Armed;
}

void Check() {
  auto& r = Replays.recorder;
  if (!r.checks.empty() && r.lastCheckPass == r.passes) return;
  r.checks.push_back(HashGameState(RandGetState(), kReplayFormatVersion));
  r.lastCheckPass = r.passes;
}

void Start() {
  auto& r = Replays.recorder;
  CaptureGameState(*r.start);
  r.start->random = RandGetState();
  r.packer = PassPacker(r.room.get(), r.roomSize);
  r.checks.clear();
  r.passes = 0;
  r.phase = RecorderPhase::Recording;
}

// The room left cannot hold another pass, or the play has reached the longest a replay holds.
bool OutOfRoom() {
  const auto& r = Replays.recorder;
  return r.roomSize - r.packer.size() < kPackedPassMaxBytes || r.passes >= kReplayMaxPasses;
}

void Stop() {
  auto& r = Replays.recorder;
  Check();
  r.phase = RecorderPhase::Stopped;
  ReplayLog("the play is longer than the recording's room: kept up to pass %u", r.passes);
}

int32_t ResultOfPlay() {
  if (Play.LastPlayResult == 1) return ReplayCleared;
  if (Play.LastPlayResult == 2) return ReplayGameOver;
  return Shell.Scene == SceneError ? ReplayLeftPlay : ReplayQuit;
}

void Finish(int32_t result) {
  auto& r = Replays.recorder;
  Check();
  r.phase = RecorderPhase::Idle;
  ReplayData replay;
  ReplayHeader& h = replay.header;
  h.contentHash = ReplayContentHash();
  h.flags = r.start->bulletsHarmless ? uint32_t{ReplayBulletsHarmless} : 0u;
  h.stageIndex = r.start->shell.StageIndex;
  h.result = result;
  h.score = Play.StageScore;
  h.passes = r.passes;
  AddStartSections(*r.start, replay);
  replay.Add("INPT", std::vector<uint8_t>(r.room.get(), r.room.get() + r.packer.size()));
  replay.Add("CHEK", PackChecks(r.checks));
  std::vector<uint8_t> file;
  if (!EncodeReplay(replay, file)) {
    ReplayLog("cannot compress the replay of the play");
    return;
  }
  KeepReplay(file, h, r.start->stage);
  if (!gRecordOptions.keepFolder.empty())
    WriteReplayFile(KeptPlayPath(gRecordOptions.keepFolder, gRecordOptions.keepNumber++), file);
  if (!gRecordOptions.firstPlayPath.empty() && !gRecordOptions.firstPlayWritten) {
    gRecordOptions.firstPlayWritten = WriteReplayFile(gRecordOptions.firstPlayPath, file);
  }
}

}  // namespace

void BeginRecorderPass() {
  auto& r = Replays.recorder;
  if (r.phase == RecorderPhase::Idle && PlayEntering()) Arm();
  if (r.phase == RecorderPhase::Armed) {
    if (Shell.Scene != ScenePlay)
      r.phase = RecorderPhase::Idle;
    else if (PlayStartsNow())
      Start();
  }
  if (r.phase != RecorderPhase::Recording) return;
  if (OutOfRoom()) {
    Stop();
    return;
  }
  if (r.passes % kReplayCheckEvery == 0) Check();
  SndTakeAnswers(nullptr);  // answers given before the pass are not the play's
}

void NoteRecorderInput() {
  auto& r = Replays.recorder;
  if (r.phase != RecorderPhase::Recording) return;
  PassInput& pass = r.pass;
  pass = PassInput{};
  for (int key = 0; key < 256; ++key)
    if (Shell.KeyHoldFrames[key] > 0 && !IsWatcherKey(key)) pass.SetKey(key, true);
  int x = 0, y = 0;
  InMousePos(&x, &y);
  pass.mouseX = std::clamp(x, 0, kReplayMouseWidth - 1);
  pass.mouseY = std::clamp(y, 0, kReplayMouseHeight - 1);
  pass.buttons = static_cast<uint8_t>(InMouseButtons() & 3);
}

void EndRecorderPass() {
  auto& r = Replays.recorder;
  if (r.phase == RecorderPhase::Recording) {
    uint32_t answers = 0;
    const int calls = SndTakeAnswers(&answers);
    r.pass.soundCalls = static_cast<uint8_t>(std::min(calls, kPassSoundAnswersMax));
    r.pass.soundAnswers =
        r.pass.soundCalls < 32 ? answers & ((1u << r.pass.soundCalls) - 1) : answers;
    r.packer.Append(r.pass);  // OutOfRoom made sure it fits
    ++r.passes;
  }
  if (r.phase == RecorderPhase::Recording && Shell.Scene != ScenePlay) Finish(ResultOfPlay());
  if (r.phase == RecorderPhase::Stopped && Shell.Scene != ScenePlay) Finish(ReplayUnfinished);
}

void EndRecordingWithProgram() {
  const RecorderPhase phase = Replays.recorder.phase;
  if (phase == RecorderPhase::Recording || phase == RecorderPhase::Stopped)
    Finish(ReplayUnfinished);
}

bool PlayStartsNow() {
  return Shell.Scene == ScenePlay && Shell.FadeLevel <= 0 && Shell.FadeState != FadeOut &&
         Play.PlayPhase == PhaseRunning;
}

bool IsWatcherKey(int key) { return key == KeyEscape || key == KeyF5; }

void RecordFirstPlayTo(const std::string& path) {
  gRecordOptions.firstPlayPath = path;
  gRecordOptions.firstPlayWritten = false;
}

bool FirstPlayRecorded() { return gRecordOptions.firstPlayWritten; }

void KeepEveryReplayIn(const std::string& folder, uint32_t firstNumber) {
  gRecordOptions.keepFolder = folder;
  gRecordOptions.keepNumber = firstNumber;
}

void SetReplayRecordingRoom(size_t bytes) { gRecordOptions.room = bytes; }

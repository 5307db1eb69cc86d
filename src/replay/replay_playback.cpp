// Playback: the fade into the play scene (the watcher's game is taken aside at the switch), the
// recorded start state put in place on the play's first pass, the recorded input fed pass by pass
// with the checks compared, and at the end the fade out of the play scene, which returns to where
// the watch started with the watcher's game put back. Watching adds pause (Space), 1x, 2x and 4x (Left, Right) and leaving (X).
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "core/message_text.h"
#include "data/stage_record.h"
#include "language/cp932.h"
#include "replay/replay_flow.h"
#include "replay/replay_passes.h"
#include "replay/replay_store.h"
#include "core/play_requests.h"
#include "core/assets.h"
#include "core/shell_state.h"

namespace {

constexpr int kFastestSpeed = 4;

ReplayFlowState::Playback& P() { return Replays.playback; }

void StopFeeding() {
  InFeed(nullptr);
  SndFeedAnswers(0, 0);
  GfxSkipDrawing(0);
}

// The watcher's keys pass through whatever is fed.
void FeedPass(KitPassInput& input) {
  for (int key : {KeyEscape, KeyF5}) input.keys[key] = P().devices.keys[key];
  InFeed(&input);
}

// No key, no button, the mouse where it was: while no recorded pass runs.
void FeedNothing() {
  KitPassInput input = {};
  input.mouseX = P().lastMouseX;
  input.mouseY = P().lastMouseY;
  FeedPass(input);
}

void FeedRecorded(const PassInput& pass) {
  KitPassInput input = {};
  for (int key = 0; key < 256; ++key) input.keys[key] = pass.KeyDown(key) ? 1 : 0;
  input.mouseX = P().lastMouseX = pass.mouseX;
  input.mouseY = P().lastMouseY = pass.mouseY;
  input.buttons = pass.buttons;
  FeedPass(input);
  SndFeedAnswers(pass.soundAnswers, pass.soundCalls);
}

void RequestPlayScene(int stageIndex) {
  if ((stageIndex >= 0 && stageIndex <= 49) || (stageIndex >= 500 && stageIndex <= 549))
    RequestStagePlay(stageIndex);
  else
    RequestScene(ScenePlay, kStageFileMusic);
}

void Leave() {
  auto& p = P();
  p.phase = PlaybackPhase::Leaving;
  p.paused = false;
  p.speed = 1;
  RequestScene(p.originScene, p.originBgm);
}

// The play scene has been left. A watch puts the watcher's game back and turns the scene the fade
// switched to (wherever the play or the X key asked to go) into the one it started from, with its
// music; the screen is black on that pass.
void Finish() {
  auto& p = P();
  StopFeeding();
  if (p.live) {
    RestoreGameState(*p.live);
    RandSetState(p.live->random);
    LightEnable(Shell.DirectionalLight, 0);  // the stage select and the main menu have it off
    Shell.Scene = p.originScene;
    if (Shell.NextBgm != p.originBgm) PlayMusicByIndex(p.originBgm);
  }
  p.report.done = true;
  p.phase = PlaybackPhase::Idle;
  p.live.reset();
  p.replay = LoadedReplay{};
  p.reader = PassUnpacker(nullptr, 0);
}

void NoteDifference(uint32_t pass, std::string difference) {
  auto& p = P();
  p.report.matched = false;
  p.report.firstDifference = pass;
  p.report.difference = std::move(difference);
  if (p.checking) {
    p.report.done = true;
    return;
  }
  ReplayLog("the replay went out of step before pass %u:%s", pass, p.report.difference.c_str());
  Leave();
}

// Compares the state before the pass about to run with the recorded check, at the check passes.
void CompareCheck() {
  auto& p = P();
  const uint32_t passes = p.replay.header.passes;
  if (p.report.done || !p.report.matched || !IsReplayCheckPass(p.pass, passes)) return;
  const ReplayCheck actual = HashGameState(RandGetState(), p.replay.header.formatVersion);
  const uint32_t index =
      p.pass == passes ? ReplayCheckCount(passes) - 1 : p.pass / kReplayCheckEvery;
  const ReplayCheck& expected = p.replay.checks[index];
  if (std::memcmp(expected.hash, actual.hash, sizeof actual.hash) == 0) {
    ++p.report.checksMatched;
    return;
  }
  NoteDifference(p.pass, DescribeCheckDifference(expected, actual));
}

// At the switch into the play scene: the watcher's game is taken aside, and the fade-in's entry
// gets the replay's stage without reading a file.
void EnterPlayScene() {
  auto& p = P();
  const GameStateImage& start = *p.replay.start;
  if (!p.checking) {
    p.live = std::make_unique<GameStateImage>();
    CaptureGameState(*p.live);
    p.live->random = RandGetState();
  }
  Shell.StageIndex = start.shell.StageIndex;
  Shell.FilePlayFlag = 1;
  StageRecord = start.stage;
  p.phase = PlaybackPhase::Entering;
}

void PutStartInPlace() {
  auto& p = P();
  const GameStateImage& start = *p.replay.start;
  RestoreGameState(start);
  std::memcpy(Shell.KeyHoldFrames, start.pass.KeyHoldFrames, sizeof Shell.KeyHoldFrames);
  Shell.FadeState = start.pass.FadeState;
  Shell.FadeLevel = start.pass.FadeLevel;
  RandSetState(start.random);
  p.pass = 0;
  p.phase = PlaybackPhase::Playing;
}

bool Pressed(const KitPassInput& now, int key) {
  return now.keys[key] && !P().devices.keys[key];
}

void ReadControls() {
  auto& p = P();
  KitPassInput now;
  InReadDevices(&now);
  if (!p.checking && p.phase == PlaybackPhase::Playing) {
    if (Pressed(now, KeySpace)) p.paused = !p.paused;
    if (Pressed(now, KeyRight) && p.speed < kFastestSpeed) p.speed *= 2;
    if (Pressed(now, KeyLeft) && p.speed > 1) p.speed /= 2;
    if (now.keys[KeyEscape]) p.paused = false;  // the pass must run for the loop to end
    if (Pressed(now, KeyX)) Leave();
  }
  p.devices = now;
}

ReplayPass PlayingPass() {
  auto& p = P();
  if (p.paused) return ReplayPass::Paused;
  CompareCheck();
  if (p.phase != PlaybackPhase::Playing) {
    FeedNothing();
    return ReplayPass::Shown;
  }
  PassInput pass;
  if (p.pass < p.replay.header.passes && p.reader.Next(pass)) {
    FeedRecorded(pass);
  } else {  // the recording ends with the play still running (cut short, or out of step)
    FeedNothing();
    if (p.checking)
      p.report.done = true;
    else
      Leave();
  }
  const bool shown = p.speed == 1 || (p.pass + 1) % static_cast<uint32_t>(p.speed) == 0;
  GfxSkipDrawing(shown ? 0 : 1);
  return shown ? ReplayPass::Shown : ReplayPass::Hidden;
}

constexpr BilingualText kReplayCaption = {"リプレイ", "Replay"};
const MessageText MsgReplayUnreadable = {
    {"リプレイファイルを読み込めませんでした。\nファイルが壊れているか、リプレイファイルではありません。\n[エンターを押してください]",
     "The replay file could not be read.\nIt is damaged, or not a replay file.\n[Press Enter]"},
    kReplayCaption, MessageIconError};
const MessageText MsgReplayForeignVersion = {
    {"このリプレイは別のバージョンのミルバーネで記録されたため、再生できません。\n[エンターを押してください]",
     "This replay was recorded by another version of Mirubane and cannot be played.\n"
     "[Press Enter]"},
    kReplayCaption, MessageIconError};
const MessageText MsgReplayForeignContent = {
    {"このリプレイは別の弾幕データで記録されたため、再生できません。\n[エンターを押してください]",
     "This replay was recorded with other bullet data and cannot be played.\n[Press Enter]"},
    kReplayCaption, MessageIconError};

void Refuse(ReplayReadError error) {
  if (error == ReplayReadError::ForeignVersion)
    ShowMessageText(MsgReplayForeignVersion);
  else if (error == ReplayReadError::ForeignContent)
    ShowMessageText(MsgReplayForeignContent);
  else
    ShowMessageText(MsgReplayUnreadable);
}

void StartPlayback(LoadedReplay replay, int origin, int originBgm, bool checking) {
  auto& p = P();
  p = ReplayFlowState::Playback{};
  p.replay = std::move(replay);
  p.reader = PassUnpacker(p.replay.input.data(), p.replay.input.size());
  p.checking = checking;
  p.originScene = origin;
  p.originBgm = originBgm;
  p.lastMouseX = p.replay.start->play.MouseX;
  p.lastMouseY = p.replay.start->play.MouseY;
  InReadDevices(&p.devices);
  p.phase = PlaybackPhase::Starting;
  RequestPlayScene(p.replay.start->shell.StageIndex);
}

}  // namespace

ReplayPass BeginPlaybackPass() {
  auto& p = P();
  ReadControls();
  switch (p.phase) {
    case PlaybackPhase::Entering:
      if (!PlayStartsNow()) {
        FeedNothing();
        return ReplayPass::Shown;
      }
      PutStartInPlace();
      return PlayingPass();
    case PlaybackPhase::Playing:
      return PlayingPass();
    case PlaybackPhase::Leaving:
      GfxSkipDrawing(0);
      FeedNothing();
      return ReplayPass::Shown;
    default:
      return ReplayPass::Shown;
  }
}

void EndPlaybackPass() {
  auto& p = P();
  SndFeedAnswers(0, 0);
  const bool inPlay = Shell.Scene == ScenePlay;
  switch (p.phase) {
    case PlaybackPhase::Starting:
      if (inPlay)
        EnterPlayScene();
      else if (Shell.FadeState != FadeOut)
        Finish();  // the fade went elsewhere: nothing was taken aside yet
      return;
    case PlaybackPhase::Playing: {
      const uint32_t passes = p.replay.header.passes;
      if (p.pass < passes) ++p.pass;
      p.report.passesPlayed = p.pass;
      if (inPlay) break;
      if (p.pass == passes)
        CompareCheck();
      else if (p.report.matched)
        NoteDifference(p.pass, " the play left the play scene; the replay's play goes on");
      Finish();
      return;
    }
    case PlaybackPhase::Entering:
    case PlaybackPhase::Leaving:
      if (!inPlay) {
        Finish();
        return;
      }
      break;
    default:
      return;
  }
  if (!p.checking) DrawReplayMarker();
}

const BilingualText kReplayMarkerKeys = {"Space 一時停止   ←→ 速さ   X 戻る",
                                         "Space: pause   <- ->: speed   X: back"};

void FormatReplayStatus(char* out, size_t size, bool paused, int speed) {
  if (paused)
    std::snprintf(out, size, "REPLAY  PAUSE");
  else if (speed > 1)
    std::snprintf(out, size, "REPLAY  x%d", speed);
  else
    std::snprintf(out, size, "REPLAY");
}

// Over the top strip, where the play's key guide is: those keys do nothing during a replay.
void DrawReplayMarker() {
  const auto& p = P();
  GfxSetBlend(0, 0);
  GfxDrawBox(100, 0, 732, 31, GfxColour(24, 12, 20), 1);
  GfxDrawBox(100, 0, 732, 31, GfxColour(230, 190, 90), 0);
  char status[32];
  FormatReplayStatus(status, sizeof status, p.paused, p.speed);
  GfxDrawText(112, 8, status, GfxColour(255, 120, 120), 0);
  static const std::string keys[2] = {Utf8ToCp932(kReplayMarkerKeys.japanese),
                                      Utf8ToCp932(kReplayMarkerKeys.english)};
  GfxDrawText(330, 8, keys[EnglishChosen() ? 1 : 0].c_str(), GfxColour(255, 255, 255), 0);
}

bool WatchReplay(const char* path, int origin, int originBgm) {
  if (!path || !*path || access(path, F_OK) != 0) return false;
  LoadedReplay replay;
  if (ReplayReadError e = LoadReplay(path, replay); e != ReplayReadError::None) {
    if (!replay.refusal.empty()) ReplayLog("refused %s: %s", path, replay.refusal.c_str());
    Refuse(e);
    return true;
  }
  StartPlayback(std::move(replay), origin, originBgm, false);
  return true;
}

bool ReplayPlaying() { return P().phase != PlaybackPhase::Idle; }

void StartReplayCheck(LoadedReplay replay) {
  StartPlayback(std::move(replay), SceneLogo, kKeepMusic, true);
}

const ReplayCheckReport& ReplayCheckResult() { return P().report; }

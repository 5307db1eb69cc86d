/*
 * Sends each frame-loop hook to the playback while it is in any phase but Idle, and to the
 * recorder otherwise, so a replay being watched is not recorded. ResetReplays also stops
 * everything being fed to the kit.
 */
#include "replay/replay_flow.h"

#include "replay/replay_passes.h"

ReplayFlowState Replays;

ReplayPass BeginReplayPass() {
  if (Replays.playback.phase != PlaybackPhase::Idle) return BeginPlaybackPass();
  BeginRecorderPass();
  return ReplayPass::Shown;
}

void NoteReplayInput() {
  if (Replays.playback.phase == PlaybackPhase::Idle) NoteRecorderInput();
}

void EndReplayPass() {
  if (Replays.playback.phase != PlaybackPhase::Idle)
    EndPlaybackPass();
  else
    EndRecorderPass();
}

void DrawPausedReplayMarker() { DrawReplayMarker(); }

void EndReplaysWithProgram() {
  if (Replays.playback.phase == PlaybackPhase::Idle) EndRecordingWithProgram();
}

void ResetReplays() {
  Replays = ReplayFlowState{};
  InFeed(nullptr);
  SndFeedAnswers(0, 0);
  GfxSkipDrawing(0);
}

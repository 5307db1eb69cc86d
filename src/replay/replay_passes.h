// The recorder's and the playback's parts of the frame loop's hooks (replay_flow.cpp calls them).
#pragma once

void BeginRecorderPass();
void NoteRecorderInput();
void EndRecorderPass();
void EndRecordingWithProgram();

// ReplayPass as replay_flow.h has it.
enum class ReplayPass;
ReplayPass BeginPlaybackPass();
void EndPlaybackPass();
void DrawReplayMarker();

// The play's first pass after its fade-in is about to run.
bool PlayStartsNow();
// Keys that stay the watcher's during a playback (Escape ends the program, F5 takes a
// screenshot); a recording leaves them out.
bool IsWatcherKey(int key);

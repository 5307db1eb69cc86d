// Replays: every play is recorded from its first pass after the fade-in to the pass that leaves
// the play scene (the start state, the input of each pass as the frame loop polled it, the
// answers of SndIsPlaying, and a check of the state every 40 passes) and kept in the replays
// folder (replay_store.h). A replay plays back by putting its start state in place and feeding its
// input to the kit in place of the devices, which reproduces the play bit for bit; the checks
// prove it. Watching (the stage select's R key, a replay file opened from the main menu) returns
// to where it started with the game as it was; mirubane-run --replay checks a replay headless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "language/language.h"
#include "platform/kit.h"
#include "data/pass_input.h"
#include "data/replay_file.h"
#include "replay/state_image.h"

// ---- The frame loop's hooks, in the order of a pass -------------------------------------------
enum class ReplayPass {
  Shown,   // an ordinary pass
  Hidden,  // a pass of a fast playback that is not shown: no drawing, no presentation, no wait
  Paused,  // a paused playback: no pass runs; the loop shows the last picture with the marker
};
// Before the pass: a recording begins with the play; a playback puts its start state in place and
// feeds the pass's input.
ReplayPass BeginReplayPass();
// After the key poll: a recording notes the pass's input.
void NoteReplayInput();
// After the scene and the fade: the checks, the end of a play, the REPLAY marker.
void EndReplayPass();
// The marker over the last picture while a playback is paused.
void DrawPausedReplayMarker();
// At the end of the program: a recording still running is kept as unfinished.
void EndReplaysWithProgram();

// ---- Reading replays ---------------------------------------------------------------------------
// A replay read and checked whole, ready to play.
struct LoadedReplay {
  ReplayHeader header;
  std::unique_ptr<GameStateImage> start;
  std::vector<uint8_t> input;
  std::vector<ReplayCheck> checks;
  std::string refusal;  // why a replay that reads was refused, for the log and the runner
};
// Everything but the content hash: the container, the start state, every pass of the input and
// the checks.
ReplayReadError LoadReplayBytes(const uint8_t* bytes, size_t size, LoadedReplay& replay);
// A file, including the comparison of its content hash with this game's.
ReplayReadError LoadReplay(const char* path, LoadedReplay& replay);
// The hash of the content a play reads besides its stage: the 29 bullet shape files as the game
// decodes them (a missing one counts as missing).
uint32_t ReplayContentHash();

// ---- Watching ----------------------------------------------------------------------------------
// Plays the replay file at `path`, then fades back to scene `origin` with music `originBgm` and the
// game as it was. False when there is no such file; one that cannot be played is refused with a
// message box (and true is returned: the request was answered).
bool WatchReplay(const char* path, int origin, int originBgm);

// The marker over a replay being watched (x 100..732 of the top strip): its status ("REPLAY",
// paused or faster) from x 112, and its keys from x 330.
void FormatReplayStatus(char* out, size_t size, bool paused, int speed);
extern const BilingualText kReplayMarkerKeys;
bool ReplayPlaying();

// ---- mirubane-run ------------------------------------------------------------------------------
// --replay: after start-up, plays `replay` behind the fade as --play does and checks it; the run
// should end when the report says done.
void StartReplayCheck(LoadedReplay replay);
struct ReplayCheckReport {
  bool done = false;
  bool matched = true;
  uint32_t passesPlayed = 0, checksMatched = 0;
  uint32_t firstDifference = 0;  // the pass before which the state first differs
  std::string difference;        // the records that differ
};
const ReplayCheckReport& ReplayCheckResult();
// --record: the first play of the run is also written to `path` (empty: none). Host
// configuration: the reset of the game state leaves it alone.
void RecordFirstPlayTo(const std::string& path);
// True once that play has been written.
bool FirstPlayRecorded();
// --keep-replays: every replay the run finishes (whatever its end, the unfinished one at the end
// of the program too) is also written to `folder` as play-NNNN.mrp, numbered on from
// `firstNumber` in the order the plays ended (empty folder: none). Host configuration: the reset
// of the game state leaves it alone, so the monkey's sessions number on.
void KeepEveryReplayIn(const std::string& folder, uint32_t firstNumber);
// Room for a recording's packed passes: a pass takes one to four bytes, so 4 MiB holds hours.
// Tests shrink it to reach its end.
constexpr size_t kReplayRecordingRoom = 4u << 20;
void SetReplayRecordingRoom(size_t bytes);

// ---- State -------------------------------------------------------------------------------------
enum class RecorderPhase { Idle, Armed, Recording, Stopped };
enum class PlaybackPhase { Idle, Starting, Entering, Playing, Leaving };

// Lifetime: the whole run; ResetReplays (from ResetGameState) puts it back to its defaults. The
// recording's room is reserved at the first play entry and kept.
struct ReplayFlowState {
  struct Recorder {
    RecorderPhase phase = RecorderPhase::Idle;
    std::unique_ptr<GameStateImage> start;  // the state at the play's first pass
    std::unique_ptr<uint8_t[]> room;         // packed passes
    size_t roomSize = 0;
    PassPacker packer{nullptr, 0};
    std::vector<ReplayCheck> checks;         // reserved for the longest play
    uint32_t lastCheckPass = 0;
    PassInput pass;                          // the input of the pass in progress
    uint32_t passes = 0;
  } recorder;
  struct Playback {
    PlaybackPhase phase = PlaybackPhase::Idle;
    bool checking = false;  // mirubane-run --replay: no watcher, no return
    LoadedReplay replay;
    PassUnpacker reader{nullptr, 0};
    uint32_t pass = 0;
    int originScene = 0, originBgm = 0;
    std::unique_ptr<GameStateImage> live;  // the watcher's game, put back at the end
    int speed = 1;
    bool paused = false;
    KitPassInput devices = {};  // the devices at the last pass, for the controls' presses
    int32_t lastMouseX = 0, lastMouseY = 0;
    ReplayCheckReport report;
  } playback;
  uint32_t contentHash = 0;
  bool contentHashKnown = false;
};
extern ReplayFlowState Replays;

void ResetReplays();

// How the kit runs: in a window on the desktop, or headless for tests and automation. Programs
// configure the host before the game starts, which chooses the kit's devices for the run
// (platform/devices.h); a program that does not runs on the desktop. Game code never includes this
// header.
//
// Headless, the kit's software canvas is drawn off screen and shown nowhere, the clock is virtual
// (every pass of the main loop lasts exactly 25 ms; Sleep advances it further), RandInt is seeded,
// input comes from a script, dialogs and message boxes are answered from the script and logged, and
// sounds and tunes "play" for their decoded length in virtual time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptEvent {
  enum Kind { Key, Mouse, Button, Dialog, Answer, Focus, PadAttach, PadDetach, PadButton, PadAxis };
  int frame = 0;
  Kind kind = Key;
  int a = 0;  // Key: key code; Mouse: x; Button: 0 left, 1 right; PadButton, PadAxis: its number
  int b = 0;  // Key, Button, PadButton: 1 down, 0 up; Mouse: y; Answer: 1 yes, 0 no;
              // Focus: 1 gained, 0 lost; PadAxis: -32768..32767
  std::string path;  // Dialog: the answer; empty = cancel
};

struct HostOptions {
  bool headless = false;
  bool noDraw = false;    // headless: skip rasterising; the trace still lists the draws
  uint32_t seed = 1;      // RandInt's generator seed
  int maxFrames = -1;     // headless: PumpMessages asks to quit after this many passes
  uint32_t passMs = 25;   // headless: virtual milliseconds each pass lasts (a slow machine: more)
  std::vector<ScriptEvent> script;
};

// One draw, sound or text of a frame, as the trace reports it.
struct TraceDraw {
  std::string asset;  // catalogue name, or empty for text
  std::string file;   // the picture's file, for pictures
  std::string text;   // UTF-8, for text draws
  float x = 0, y = 0, scale = 1, angle = 0;
  int alpha = 255;
};

// An effect stopped (SndStop) after the first `afterPlays` plays of its pass.
struct SoundStop {
  std::string sound;
  size_t afterPlays = 0;
};

struct FrameRecord {
  int frame = 0;
  bool drawingSkipped = false;  // the pass rasterised nothing (GfxSkipDrawing)
  std::vector<TraceDraw> draws;
  std::vector<std::string> sounds;  // effects played (SndPlay), in order
  std::vector<SoundStop> stops;
  std::string musicStarted;  // empty = none
};

struct HostMessageBox {
  std::string caption, text;  // UTF-8
  int icon = 0;
};

struct HostQuestion {
  std::string caption, text;  // UTF-8
  bool yes = false;           // the answer
};

struct HostDialog {
  std::string kind;  // "open" or "save"
  std::vector<std::string> filters;  // "description|pattern", UTF-8
  std::string defaultExtension;
  std::string offered;  // the path offered on opening, empty for none
  std::string answer;  // chosen path, empty when cancelled
};

// The input of a headless pass: what the script has set so far, held until changed.
struct HostInput {
  unsigned char keys[256] = {};  // 1 = down, by kit key code
  int mouseX = 0, mouseY = 0;    // game coordinates, clamped to the screen
  int buttons = 0;               // bit 0 left, bit 1 right
  int focused = 1;               // 1 while the (imagined) window holds the focus
};

// The window and the sound as the game last asked the kit for them.
struct HostKitSettings {
  float windowScale = 1;
  bool windowFree = false;
  int windowWidth = 0, windowHeight = 0;  // when not full screen
  bool fullScreen = false;
  int renderer = 0;
  int effectVolume = 100, musicVolume = 100;  // percent
  bool focused = true;
  bool padConnected = false;
};

// Called once per pass when the pass is complete (headless only), with what it drew and played.
// The draws and sounds of a pass are recorded only while such a function is set.
using FrameEndFn = void (*)(const FrameRecord& frame, void* user);

void HostConfigure(const HostOptions& options);
// Makes SIGINT, SIGTERM and SIGHUP end the program through its frame loop: PumpMessages then asks
// to quit, in a window and headless, and a desktop dialog that is open is closed. A second signal
// ends the program at once; SIGHUP ignored at the start (nohup) stays ignored. Programs call this
// before the game starts.
void HostCatchQuitSignals();
// The signal that asked the program to quit, or 0.
int HostQuitSignal();
// The exit status of a program whose game returned `gameStatus`: 128 plus the number of the quit
// signal when one ended it, as a shell reports a program ended by a signal; else `gameStatus`.
int HostExitStatus(int gameStatus);
const HostOptions& HostGetOptions();
void HostSetFrameEnd(FrameEndFn fn, void* user);
// Called at the start of every headless pass, after the script's events of that pass, to change
// the input the pass will see (mirubane-run's bot). Changes hold like script events.
using InputHookFn = void (*)(HostInput& input, void* user);
void HostSetInputHook(InputHookFn fn, void* user);
// Delivers the record of the pass that is still open (the program ended before presenting it).
void HostFlushFrame();
// Asks the headless main loop to end after the pass in progress, as if the window were closed
// (mirubane-run's monkey ends a session this way). The request is used up by that end.
void HostRequestEnd();
// Queues the answer of a later file dialog, as a script's `dialog` event does (empty = cancel),
// and tells how many answers are still queued.
void HostQueueDialogAnswer(const std::string& path);
size_t HostQueuedDialogAnswers();
// Queues the answer of a later question box, as a script's `answer` event does, and tells how many
// are still queued. A question with none queued is answered yes, as a message box is answered OK.
void HostQueueQuestionAnswer(bool yes);
size_t HostQueuedQuestionAnswers();

const std::vector<HostMessageBox>& HostMessageBoxes();
const std::vector<HostDialog>& HostDialogs();
// Whether the mouse cursor is shown (InShowCursor), in a window and headless.
bool HostCursorShown();
const std::vector<HostQuestion>& HostQuestions();
// The file of the tune that is playing now, or empty.
std::string HostMusicPlaying();
// The pass now running, counted from 0 (headless).
int HostFrameIndex();
// The kit's window and sound settings now, or as they were at the last shut-down.
HostKitSettings HostGetKitSettings();
// Writes the back buffer as a 24-bit BMP; returns false on failure.
bool HostSaveBackBuffer(const char* path);
// Asks PlatformShutdown to write the last frame's back buffer to `path` first.
void HostKeepBackBufferAtShutdown(const char* path);
const std::string& HostBackBufferPathAtShutdown();

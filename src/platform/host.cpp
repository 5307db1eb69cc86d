/*
 * Holds the host's state for a run: the options and their script, the virtual clock, the scripted
 * input, queued dialog and question answers, logs of boxes and dialogs, and the record of the pass
 * in progress. HostConfigure resets all of it and sorts the script by frame. Each HostBeginPass
 * delivers the previous pass's record to the frame-end listener, opens a new one, applies every
 * script event due by that pass, then pumps pad events and lets the input hook adjust the input.
 * Trace calls add to the open record only while a listener is set.
 */
#include <algorithm>
#include <deque>

#include "platform/devices.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/platform_state.h"

namespace {

// Lifetime: the whole run (configured once by the program before the game starts).
struct HostState {
  HostOptions options;
  FrameEndFn frameEnd = nullptr;
  void* frameEndUser = nullptr;
  FrameRecord frame;
  bool frameOpen = false;
  // Starts at -1 so that the first HostBeginPass makes it pass 0.
  int passIndex = -1;
  // Index of the first script event not yet applied; because the script is sorted by frame, events
  // are consumed strictly in order and each is applied once.
  size_t nextEvent = 0;
  uint32_t clockMs = 0;
  HostInput input;
  InputHookFn inputHook = nullptr;
  void* inputHookUser = nullptr;
  std::deque<std::string> dialogAnswers;  // "\x01" marks a cancel
  std::deque<bool> questionAnswers;
  std::vector<HostMessageBox> messageBoxes;
  std::vector<HostQuestion> questions;
  std::vector<HostDialog> dialogs;
  std::string musicPlaying;
  bool cursorShown = true;  // as a new window shows it
  std::string shotAtShutdown;
  bool endRequested = false;
  HostKitSettings kitAtShutdown;  // what the kit was set to when the platform shut down
};
HostState gHost;

constexpr char kCancelAnswer[] = "\x01";

}  // namespace

void HostConfigure(const HostOptions& options) {
  // Resetting the whole state first drops the logs, queues, clock, hook and listener left by any
  // earlier configuration.
  gHost = HostState{};
  gHost.options = options;
  SelectDevices(options.headless);
  RandomReseed();
  // A stable sort keeps events of the same frame in their written order, so a key down followed by
  // its up on one frame leaves the key up but still notes the tap.
  std::stable_sort(gHost.options.script.begin(), gHost.options.script.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

const HostOptions& HostGetOptions() { return gHost.options; }
bool HostNoDraw() { return gHost.options.headless && gHost.options.noDraw; }
int HostFrameIndex() { return gHost.passIndex; }

void HostSetFrameEnd(FrameEndFn fn, void* user) {
  gHost.frameEnd = fn;
  gHost.frameEndUser = user;
}

void HostFlushFrame() {
  // The open flag is cleared before the listener runs, so a record is delivered at most once even
  // when this is called again.
  if (!gHost.frameOpen) return;
  gHost.frameOpen = false;
  if (gHost.frameEnd) gHost.frameEnd(gHost.frame, gHost.frameEndUser);
}

void HostBeginPass() {
  // The previous pass's record is delivered before its draws and sounds are cleared for the new
  // pass.
  HostFlushFrame();
  ++gHost.passIndex;
  gHost.frame.frame = gHost.passIndex;
  gHost.frame.draws.clear();
  gHost.frame.sounds.clear();
  gHost.frame.drawingSkipped = false;
  gHost.frame.stops.clear();
  gHost.frame.musicStarted.clear();
  gHost.frameOpen = true;
  const auto& script = gHost.options.script;
  // Every event whose frame is at or before this pass is applied, so events with frame 0 or below
  // all land on the first pass.
  while (gHost.nextEvent < script.size() && script[gHost.nextEvent].frame <= gHost.passIndex) {
    const ScriptEvent& e = script[gHost.nextEvent++];
    switch (e.kind) {
      case ScriptEvent::Key:
        // A key code outside 0..255 changes no held key, though a down is still passed to
        // InputNoteKeyDown.
        if (e.a >= 0 && e.a < 256) gHost.input.keys[e.a] = e.b ? 1 : 0;
        if (e.b) InputNoteKeyDown(e.a);  // a down and an up on the same pass: a tap
        break;
      case ScriptEvent::Mouse:
        gHost.input.mouseX = std::clamp(e.a, 0, kScreenWidth - 1);
        gHost.input.mouseY = std::clamp(e.b, 0, kScreenHeight - 1);
        break;
      case ScriptEvent::Button:
        // Button 0 sets or clears bit 1 and button 1 sets or clears bit 2; other button numbers
        // are ignored.
        if (e.a == 0 || e.a == 1) {
          int bit = 1 << e.a;
          gHost.input.buttons = e.b ? (gHost.input.buttons | bit) : (gHost.input.buttons & ~bit);
        }
        break;
      case ScriptEvent::Dialog:
        HostQueueDialogAnswer(e.path);
        break;
      case ScriptEvent::Answer:
        HostQueueQuestionAnswer(e.b != 0);
        break;
      case ScriptEvent::Focus:
        gHost.input.focused = e.b;
        break;
      default:
        InputScriptPadEvent(e);
        break;
    }
  }
  InputPumpPadEvents();
  if (gHost.inputHook) {
    gHost.inputHook(gHost.input, gHost.inputHookUser);
    // The hook may write any position, so it is clamped again: a hooked mouseX of -5 becomes 0.
    gHost.input.mouseX = std::clamp(gHost.input.mouseX, 0, kScreenWidth - 1);
    gHost.input.mouseY = std::clamp(gHost.input.mouseY, 0, kScreenHeight - 1);
  }
}

void HostMarkDrawingSkipped(bool skipped) { gHost.frame.drawingSkipped = skipped; }

void HostAdvanceClock(uint32_t ms) { gHost.clockMs += ms; }
uint32_t HostClockMs() { return gHost.clockMs; }

void HostHeldKeys(unsigned char keys[256]) { std::copy_n(gHost.input.keys, 256, keys); }

void HostMousePosition(int* x, int* y) {
  if (x) *x = gHost.input.mouseX;
  if (y) *y = gHost.input.mouseY;
}

int HostMouseButtons() { return gHost.input.buttons; }

bool HostFocused() { return gHost.input.focused != 0; }

namespace {

HostKitSettings ReadKitSettings() {
  HostKitSettings k;
  k.windowScale = gVideo.windowScale;
  k.windowFree = gVideo.freeWindow;
  GfxGetWindowSize(&k.windowWidth, &k.windowHeight);
  k.fullScreen = !gVideo.windowed;
  k.renderer = gVideo.rendererSetting;
  AudioVolumes(&k.effectVolume, &k.musicVolume);
  k.focused = InWindowFocused() != 0;
  k.padConnected = InputPadConnected();
  return k;
}

}  // namespace

void HostKeepKitSettings() { gHost.kitAtShutdown = ReadKitSettings(); }

HostKitSettings HostGetKitSettings() {
  // While video is up the settings are read live; after shutdown the copy taken by
  // HostKeepKitSettings is returned.
  return gVideo.ready ? ReadKitSettings() : gHost.kitAtShutdown;
}

void HostSetInputHook(InputHookFn fn, void* user) {
  gHost.inputHook = fn;
  gHost.inputHookUser = user;
}

void HostQueueDialogAnswer(const std::string& path) {
  // An empty path is stored as the cancel marker, so a cancel stays distinct from an empty queue.
  gHost.dialogAnswers.push_back(path.empty() ? std::string(kCancelAnswer) : path);
}

size_t HostQueuedDialogAnswers() { return gHost.dialogAnswers.size(); }

void HostRequestEnd() { gHost.endRequested = true; }

bool HostTakeEndRequest() {
  const bool requested = gHost.endRequested;
  gHost.endRequested = false;
  return requested;
}

// Returns false both when nothing is queued, leaving `path` untouched, and on a cancel, leaving
// the marker in `path`.
bool HostTakeDialogAnswer(std::string& path) {
  if (gHost.dialogAnswers.empty()) return false;
  path = gHost.dialogAnswers.front();
  gHost.dialogAnswers.pop_front();
  return path != kCancelAnswer;
}

void HostQueueQuestionAnswer(bool yes) { gHost.questionAnswers.push_back(yes); }
size_t HostQueuedQuestionAnswers() { return gHost.questionAnswers.size(); }

bool HostTakeQuestionAnswer() {
  // With nothing queued the answer is yes.
  if (gHost.questionAnswers.empty()) return true;
  const bool yes = gHost.questionAnswers.front();
  gHost.questionAnswers.pop_front();
  return yes;
}

void HostLogQuestion(const HostQuestion& question) { gHost.questions.push_back(question); }
const std::vector<HostQuestion>& HostQuestions() { return gHost.questions; }

void HostLogMessageBox(const HostMessageBox& box) { gHost.messageBoxes.push_back(box); }
void HostLogDialog(const HostDialog& dialog) { gHost.dialogs.push_back(dialog); }
const std::vector<HostMessageBox>& HostMessageBoxes() { return gHost.messageBoxes; }
const std::vector<HostDialog>& HostDialogs() { return gHost.dialogs; }

void HostSetMusicPlaying(const std::string& file) {
  gHost.musicPlaying = file;
  // The pass records a tune only when one starts during an open pass; stopping the music, an empty
  // name, leaves the record as it was.
  if (!file.empty() && gHost.frameOpen) gHost.frame.musicStarted = file;
}
std::string HostMusicPlaying() { return gHost.musicPlaying; }

void HostSetCursorShown(bool shown) { gHost.cursorShown = shown; }
bool HostCursorShown() { return gHost.cursorShown; }

// Draws and sounds are recorded only for a listener: without one a pass records nothing.
bool HostTracing() { return gHost.frameOpen && gHost.frameEnd; }

void HostTraceDraw(int image, float x, float y, float scale, float angle) {
  if (!HostTracing()) return;
  TraceDraw d;
  d.asset = ImageNameOf(image);
  d.file = ImageFileOf(image);
  d.x = x;
  d.y = y;
  d.scale = scale;
  d.angle = angle;
  // Only blend mode 1 records its alpha; every other mode is traced as fully opaque.
  d.alpha = gVideo.blendMode == 1 ? gVideo.blendAlpha : 255;
  gHost.frame.draws.push_back(std::move(d));
}

void HostTraceText(const char* utf8, int x, int y) {
  if (!HostTracing()) return;
  TraceDraw d;
  d.text = utf8;
  d.x = static_cast<float>(x);
  d.y = static_cast<float>(y);
  gHost.frame.draws.push_back(std::move(d));
}

void HostTraceSound(int sound) {
  if (HostTracing()) gHost.frame.sounds.push_back(SoundNameOf(sound));
}

void HostTraceSoundStop(int sound) {
  // The stop keeps how many effects the pass had played so far: two plays and then a stop give
  // afterPlays 2.
  if (HostTracing()) gHost.frame.stops.push_back({SoundNameOf(sound), gHost.frame.sounds.size()});
}

// A null path clears the request.
void HostKeepBackBufferAtShutdown(const char* path) { gHost.shotAtShutdown = path ? path : ""; }
const std::string& HostBackBufferPathAtShutdown() { return gHost.shotAtShutdown; }

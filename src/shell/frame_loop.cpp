/*
 * Holds the pieces of one pass of the main loop, which RunPass calls in a fixed order: key
 * polling, pause requests, the scene's pass, developer keys, the fade, the frame-rate read-out and
 * the frame cap. All of them share the one ShellState, Shell, so each step sees what the earlier
 * steps of this pass and of the last pass left there. The fade runs as a small state machine. It
 * raises FadeLevel, switches the scene and music at full dark, then lowers the level again while
 * the new scene's entry action repeats. The cap either sleeps out a fixed budget per pass or keeps
 * a 25 ms schedule, skipping the drawing of late passes.
 */
#include "shell/frame_loop.h"

#include <climits>

#include "data/save_record.h"
#include "platform/kit.h"
#include "settings/settings_record.h"
#include "core/assets.h"
#include "core/developer_keys.h"
#include "core/digits.h"
#include "shell/scene_registry.h"
#include "core/shell_state.h"
#include "base/wrap_int.h"

// The shell state every piece of the loop reads and writes; ResetGameState puts it back to a
// default ShellState.
ShellState Shell;

namespace {

// One pass per 25 ms, so at most 40 passes a second.
constexpr uint32_t kFrameBudgetMs = 25;
// An average frame time at or above this picks the slow digit sheet and decimal point of the
// read-out.
constexpr int kSlowFrameMs = 28;
// Further behind the schedule than this, the loop gives up catching up and starts it afresh.
constexpr int64_t kMaxBehindMs = 5 * kFrameBudgetMs;

// The frame cap with "keep the game's speed on a slow machine" on: the next pass is due 25 ms
// after the last one was due. A pass that ends late makes the next pass skip drawing, while it
// is still late and fewer than kMaxSkippedPasses have skipped in a row.
void KeepSchedule() {
  const uint32_t now = TimeNowMs();
  Shell.NextPassDueMs += kFrameBudgetMs;
  // The difference is taken in uint32 and then read as int32, so a wrap of the millisecond clock
  // still gives a small lateness: due 4294967290 and now 4 give 10.
  const int64_t late = static_cast<int32_t>(now - Shell.NextPassDueMs);
  bool skip = false;
  // On time or early: sleep off the rest, for example 7 ms when late is -7.
  if (late <= 0) {
    Sleep(static_cast<uint32_t>(-late));
  } else if (late > kMaxBehindMs) {
    // More than 125 ms behind: the schedule restarts from now instead of running passes back to
    // back to catch up.
    Shell.NextPassDueMs = now;
  } else {
    // Moderately late: skip drawing, unless kMaxSkippedPasses passes in a row have already
    // skipped, which forces a drawn pass.
    skip = Shell.SkippedPasses < kMaxSkippedPasses;
  }
  // Any drawn pass resets the run of skipped passes to 0.
  Shell.SkippedPasses = skip ? Shell.SkippedPasses + 1 : 0;
  GfxSkipDrawing(skip ? 1 : 0);
  // Stamped here as well, so that if the setting is turned off, ApplyFrameCap measures from this
  // pass.
  Shell.LastCapStamp = TimeNowMs();
}

// The darkening over the scene, at the fade's level.
void DrawFadeOverlay() {
  // Blends the fade image over the whole screen with FadeLevel as its level, then resets the blend
  // so that later draws are not faded.
  GfxSetBlend(1, Shell.FadeLevel);
  GfxDrawImage(0, 0, Assets.ImgLogo[kLogoFade], 0);
  GfxSetBlend(0, 0);
}

}  // namespace

// KeyHoldFrames[code] counts consecutive passes a key is held: 1 on the first pass, 0 once
// released, stopping at INT_MAX so it never turns negative; a value of 1 therefore means the key
// was pressed on this pass.
void PollKeys() {
  unsigned char keys[256];
  InReadKeys(keys);
  for (int code = 0; code < 256; ++code) {
    int& held = Shell.KeyHoldFrames[code];
    // Only a key state of exactly 1 counts as held.
    held = keys[code] == 1 ? (held < INT_MAX ? held + 1 : held) : 0;
  }
}

void PollPauseRequests() {
  // PauseWanted is 1 on each pass the request key is held, and 0 otherwise.
  Shell.PauseWanted = Shell.KeyHoldFrames[KeyPauseRequest] != 0 ? 1 : 0;
}

void RunSceneEntryStep() {
  // The fade machine leaves FadeState at 0 with the level still high after a scene switch. Here
  // that becomes a fade-in, and the entry action repeats on each pass until the level is back to
  // 0.
  if (Shell.FadeLevel <= 0 || Shell.FadeState == FadeOut) return;
  Shell.FadeState = FadeIn;
  // A number with no row, or a row with no entry action, runs nothing.
  if (const SceneEntry* scene = FindScene(Shell.Scene); scene && scene->enter) scene->enter();
}

void ApplyDeveloperKeys() {
  // Both chord keys must be held; each action key is then checked on every pass, not once per
  // press.
  if (!InKeyDown(kDebugChordKeys[0]) || !InKeyDown(kDebugChordKeys[1])) return;
  if (InKeyDown(kDebugOpenStagesKey))
    for (int i = 0; i < 500; ++i) SaveRecord.StageOpen[i] = 1;
  // Adds 500 experience through WrapAdd.
  if (InKeyDown(kDebugExperienceKey)) SaveRecord.Experience = WrapAdd(SaveRecord.Experience, 500);
  if (InKeyDown(kDebugBallsKey)) SaveRecord.BallStock = WrapAdd(SaveRecord.BallStock, 100000);
}

void RunFadeMachine() {
  // Fading out: the level rises 10 per pass. From 0 it passes 255 after 26 passes, at 260, and the
  // pass that finds it at or above 255 switches the scene.
  if (Shell.FadeState == FadeOut) {
    if (Shell.FadeLevel >= 255) {
      // Loading finishes before the switch, so the new scene's first pass has its assets.
      FinishLoadingAssets();
      Shell.Scene = Shell.NextScene;
      // Back at the main menu after a file play, the stage index from before that play is
      // restored.
      if (Shell.Scene == SceneMainMenu && Shell.FilePlayFlag == 1)
        Shell.StageIndex = Shell.StageIndexBeforeFilePlay;
      // The stage select runs with the directional light off.
      if (Shell.Scene == SceneStageSelect) LightEnable(Shell.DirectionalLight, 0);
      // State 0 with the level still high is what RunSceneEntryStep turns into a fade-in on the
      // next pass.
      Shell.FadeState = 0;
      // kKeepMusic leaves the current music playing across the switch.
      if (Shell.NextBgm != kKeepMusic) PlayMusicByIndex(Shell.NextBgm);
    } else {
      Shell.FadeLevel += 10;
    }
    DrawFadeOverlay();
    // The loading text shows on the passes spent at full dark.
    if (Shell.FadeLevel >= 255)
      GfxDrawText(20, 748, "NowLoading...", GfxColour(0, 0, 255), 0);
  } else if (Shell.FadeState == FadeIn) {
    // Fading in: the level drops 10 per pass; once it is at or below 0 the fade ends.
    if (Shell.FadeLevel > 0)
      Shell.FadeLevel -= 10;
    else
      Shell.FadeState = 0;
    DrawFadeOverlay();
  }
}

void MeasureFrameRate() {
  // Frame times fill a ring indexed by FrameCounter; the average is recomputed only when the last
  // slot is written, once every kFrameRingSize passes.
  int slot = Shell.FrameCounter % kFrameRingSize;
  uint32_t now = TimeNowMs();
  // Unsigned subtraction keeps the elapsed time right across a wrap of the clock.
  Shell.FrameTimeRing[slot] = static_cast<int>(now - Shell.LastFpsStamp);
  Shell.LastFpsStamp = now;
  if (slot == kFrameRingSize - 1) {
    // Summed in 64 bits so that long frame times cannot overflow the total.
    int64_t sum = 0;
    for (int t : Shell.FrameTimeRing) sum += t;
    Shell.AverageFrameMs = static_cast<int>(sum / kFrameRingSize);
  }
}

void DrawFpsCounter() {
  if (Shell.AverageFrameMs == 0 || Settings.ShowFrameRate == 0) return;
  // Frames per second times ten, drawn as three digits with a decimal point: an average of 25 ms
  // gives 400, read as 40.0, and 16 ms gives 625, read as 62.5.
  int t = static_cast<int>(1000.0 / Shell.AverageFrameMs * 10);
  bool fast = Shell.AverageFrameMs < kSlowFrameMs;
  const int* digits = fast ? Assets.SheetDigitA : Assets.SheetDigitB;
  GfxDrawImage(834, 728, DigitTile(digits, t / 100), 1);
  GfxDrawImage(864, 728, DigitTile(digits, (t / 10) % 10), 1);
  GfxDrawImage(894, 728, DigitTile(digits, t % 10), 1);
  GfxDrawImage(892, 758, fast ? Assets.ImgFpsPointFast : Assets.ImgFpsPointSlow, 1);
  GfxDrawImage(924, 730, Assets.ImgFpsLabel, 1);
}

// Without the schedule setting this is a plain cap: it sleeps whatever is left of 25 ms since the
// last stamp. Last stamp 1000 and now 1018 give a 7 ms sleep.
void ApplyFrameCap() {
  if (Settings.KeepSpeedOnSlowMachine != 0) return KeepSchedule();
  // Clearing the count also turns drawing back on, which KeepSchedule would otherwise have done.
  if (Shell.SkippedPasses != 0) {  // the setting went off while passes were skipping
    Shell.SkippedPasses = 0;
    GfxSkipDrawing(0);
  }
  uint32_t now = TimeNowMs();
  // Signed 64-bit, so a pass longer than the budget gives a negative rest and no sleep.
  int64_t rest = static_cast<int64_t>(kFrameBudgetMs) - static_cast<int64_t>(now - Shell.LastCapStamp);
  if (rest > 0) Sleep(static_cast<uint32_t>(rest));
  Shell.LastCapStamp = TimeNowMs();
}

void SkipDrawingWhileBehind() {
  // SkippedPasses was set by the previous pass's KeepSchedule.
  if (Shell.SkippedPasses != 0) GfxSkipDrawing(1);
}

// An unknown scene number does nothing. For requestable scenes the entry step runs before the
// scene's pass, so on each fade-in pass the entry action comes first.
void DispatchScene() {
  const SceneEntry* scene = FindScene(Shell.Scene);
  if (!scene) return;
  if (scene->requestable) RunSceneEntryStep();
  scene->frame();
}

#include "shell/game_main.h"

#include "core/save_file.h"
#include "data/save_record.h"
#include "editor/editor_texts.h"
#include "language/language.h"
#include "language/cp932.h"
#include "platform/kit.h"
#include "core/assets.h"
#include "core/window_title.h"
#include "shell/frame_loop.h"
#include "shell/game_reset.h"
#include "shell/scene_registry.h"
#include "core/screenshot.h"
#include "replay/replay_flow.h"
#include "screens/language_change.h"
#include "screens/screen_texts.h"
#include "settings/settings_apply.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"
#include "core/shell_state.h"

namespace {

// The window as the settings say (the save record's display fields, unless the settings file or
// the command line say otherwise), and the volumes.
void SetUpDisplay() {
  GfxSetMode(1024, 768, 32, 60);
  ApplyWindowSettings();
  GfxSetRenderer(Settings.Renderer);
  ApplyVolumes();
  SetGameWindowTitle();
  SetKitLogEnabled(0);
  SetWindowIconId(101);
}

void SetUpScene() {
  Shell.DirectionalLight = LightCreateDirectional(-0.2f, 0, 1);
  LightEnable(Shell.DirectionalLight, 0);
  InShowCursor(0);
  GetCurrentDir(Shell.StartDirectory, kStartDirectorySize);
  SetMenuCamera();
  LightSetPoint(0, 0, -300, 600, 0, 0.004f, 0);
  FogEnable(1);
  FogColour(0, 0, 0);
  FogRange(7000, 13000);
  Shell.Scene = SceneLogo;
}

// A paused replay: no scene runs. The pass begins without clearing, so the last picture stays
// under the replay's marker (and a headless run still counts the pass).
bool ShowPausedReplay() {
  GfxSkipDrawing(1);
  const int cleared = GfxClear();
  GfxSkipDrawing(0);
  if (cleared != 0) return false;
  DrawPausedReplayMarker();
  GfxPresent();
  ApplyFrameCap();
  return PumpMessages() == 0;
}

}  // namespace

bool RunPass() {
  const ReplayPass replay = BeginReplayPass();
  if (replay == ReplayPass::Paused) return ShowPausedReplay();
  SkipDrawingWhileBehind();
  if (GfxClear() != 0) return false;
  PollKeys();
  NoteReplayInput();
  PollPauseRequests();
  if (Shell.KeyHoldFrames[KeyEscape] != 0 || SaveRecord.SaveVersion == kSaveVersionEndRequest)
    return false;
  bool error = Shell.Scene == SceneError;
  DispatchScene();
  if (!error) {
    ApplyDeveloperKeys();
    RunFadeMachine();
  }
  if (Shell.KeyHoldFrames[KeyF5] == 1) {
    // The cursor shows in the dialog, then as the scene had it (the editor keeps it shown).
    const int shown = InShowCursor(1);
    SaveScreenshot();
    InShowCursor(shown);
  }
  EndReplayPass();
  MeasureFrameRate();
  DrawFpsCounter();
  Shell.FrameCounter += 1;
  if (replay == ReplayPass::Shown) {
    GfxPresent();
    ApplyFrameCap();
  }
  return PumpMessages() == 0;
}

int GameStartUp() {
  ResetGameState();
  LoadSaveFile();
  ApplySaveDefaults();
  LoadSettings();
  SetUpDisplay();
  if (PlatformInit() == -1) return -1;
  if (GfxSetDrawTarget(-2) != 0) {
    PlatformShutdown();
    return -1;
  }
  SetArchiveExtension("pack");
  GfxSetClearColour(86, 56, 56);
  // Only the error screen shows it: it decodes on the worker while the loading picture shows.
  AssetLoadsInBackground(1);
  Assets.ImgError = GfxLoadImage("image/StageBack/Error.jpg", 0);
  GfxSetImageName(Assets.ImgError, "ImgError");
  AssetLoadsInBackground(0);
  LoadAssets(Settings.BombArtVariant);
  LoadScreenTexts();
  LoadEditorTexts();
  SetLanguageChanger(ChangeLanguage);
  SetUpScene();
  return 0;
}

int GameMain(void (*afterStartUp)()) {
  if (GameStartUp() != 0) return -1;
  if (afterStartUp) afterStartUp();
  if (PumpMessages() == 0)
    while (RunPass()) {
    }
  EndReplaysWithProgram();
  // A free window keeps the size the player dragged it to, for the next start.
  if (RememberFreeWindowSize()) WriteSettingsFile(Settings);
  PlatformShutdown();
  return 0;
}

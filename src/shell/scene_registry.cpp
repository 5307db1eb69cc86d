/*
 * Holds the one table of scenes and finds a scene's row by its number. The frame loop reaches
 * every scene's pass and entry action through FindScene.
 */
#include "shell/scene_registry.h"

#include "core/assets.h"
#include "core/shell_state.h"
#include "editor/editor.h"
#include "platform/kit.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "screens/ending_roll.h"
#include "screens/logo_intro.h"
#include "screens/main_menu.h"
#include "screens/quest_board.h"
#include "screens/settings_screen.h"
#include "screens/stage_select.h"

namespace {

// The error scene's pass only draws ImgError, which GameStartUp loads before any scene runs.
void DrawErrorScreen() { GfxDrawImage(0, 0, Assets.ImgError, 0); }
// Play's entry action, repeated on each fade-in pass, keeps the phase at PhaseEntering.
void EnterPlayScene() { Play.PlayPhase = PhaseEntering; }

}  // namespace

void SetMenuCamera() { CameraSet(-140, 0, -450, 0, 0.6981317f, 0); }

// Lookups go by the scene field, not by position, so the row order is free; should a number appear
// twice, the first row wins.
const SceneEntry kScenes[kSceneCount] = {
    {SceneLogo, "logo", LogoIntroFrame, nullptr, false},
    {SceneMainMenu, "menu", MainMenuFrame, SetMenuCamera, true},
    {SceneStageSelect, "stageSelect", StageSelectFrame, nullptr, true},
    {SceneEditor, "editor", RunEditor, EnterEditor, true},
    {ScenePlay, "play", RunPlayScene, EnterPlayScene, true},
    {SceneQuestBoard, "questBoard", QuestBoardFrame, nullptr, true},
    {SceneEnding, "ending", EndingRollFrame, nullptr, true},
    {SceneSettings, "settings", SettingsFrame, nullptr, true},
    {SceneError, "error", DrawErrorScreen, nullptr, false},
};

// A linear scan over the rows, giving -1 for a number that has no row.
int SceneSlot(int scene) {
  for (int slot = 0; slot < kSceneCount; ++slot)
    if (kScenes[slot].scene == scene) return slot;
  return -1;
}

const SceneEntry* FindScene(int scene) {
  const int slot = SceneSlot(scene);
  // Turns SceneSlot's -1 into null, so callers test a single pointer.
  return slot < 0 ? nullptr : &kScenes[slot];
}

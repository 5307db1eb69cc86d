/*
 * Maps a scene number to its entry action and to its per-frame handler through two switches. Any
 * number not listed gets no entry action and a null handler.
 */
#include "shell/scene_entry.h"

#include "editor/editor.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "screens/ending_roll.h"
#include "screens/main_menu.h"
#include "screens/quest_board.h"
#include "screens/stage_select.h"
#include "platform/kit.h"
#include "screens/settings_screen.h"
#include "core/shell_state.h"

// Places the camera used at start-up and on entering the main menu.
void SetMenuCamera() { CameraSet(-140, 0, -450, 0, 0.6981317f, 0); }

void RunSceneEntryAction(int scene) {
  switch (scene) {
    case SceneMainMenu:
      SetMenuCamera();
      break;
    case SceneEditor:
      EnterEditor();
      break;
    case ScenePlay:
      // Entering play puts the phase at PhaseEntering, again on each pass of the fade-in.
      Play.PlayPhase = PhaseEntering;
      break;
    // The other scenes have no entry action.
    default:
      break;
  }
}

SceneHandler FindSceneHandler(int scene) {
  switch (scene) {
    case SceneMainMenu: return MainMenuFrame;
    case SceneStageSelect: return StageSelectFrame;
    case SceneEditor: return RunEditor;
    case ScenePlay: return RunPlayScene;
    case SceneQuestBoard: return QuestBoardFrame;
    case SceneEnding: return EndingRollFrame;
    case SceneSettings: return SettingsFrame;
    // Numbers with no handler give null, which callers must check.
    default: return nullptr;
  }
}

#include "shell/scene_entry.h"

#include <algorithm>
#include <iterator>

#include "data/stage_record.h"
#include "platform/kit.h"
#include "shell/shell_state.h"

void SetMenuCamera() { CameraSet(-140, 0, -450, 0, 0.6981317f, 0); }

void RunSceneEntryAction(int scene) {
  switch (scene) {
    case SceneMainMenu:
      SetMenuCamera();
      break;
    case SceneEditor:
      InShowCursor(1);
      std::fill(std::begin(StageRecord.Grid), std::end(StageRecord.Grid), -1);
      StageRecord.BarHalfWidth = 60;
      StageRecord.BallSteps = 3;
      break;
    default:
      break;
  }
}

SceneHandler FindSceneHandler(int) { return nullptr; }

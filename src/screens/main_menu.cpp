#include "screens/main_menu.h"

#include <cmath>
#include <iterator>

#include "core/save_file.h"
#include "data/save_record.h"
#include "platform/kit.h"
#include "screens/quest_board.h"
#include "screens/settings_screen.h"
#include "base/angle_math.h"
#include "core/assets.h"
#include "core/shell_state.h"

MainMenuState Menu;

namespace {

constexpr int kItemAngle = 360 / kMenuItems;
constexpr int kWheelStep = 4;  // degrees a frame: one item turns in 18 frames
static_assert(360 % kMenuItems == 0 && kItemAngle % kWheelStep == 0, "the wheel stops on each item");
static_assert(std::size(AssetHandles{}.ModelMenu) == kMenuItems &&
              std::size(AssetHandles{}.ImgSetumei) == kMenuItems, "a model and a picture per item");

void DrawDecoration() {
  const MainMenuState& m = Menu;
  GfxDrawImage(0, 0, Assets.ImgLogo[kLogoMenuBackground], 0);
  GfxDrawImageF(0.0f, cosf(m.MenuTitlePhase * kDegreesToRadians) * 12 + 14,
                Assets.ImgLogo[kLogoMenuTitle], 1);
  // The ornaments hang upside down from below the bottom edge and swing 40 degrees either way.
  const float left = (cosf(m.MenuSwingPhaseLeft * kDegreesToRadians) * 40 + 180) * kDegreesToRadians;
  const float right = (cosf(m.MenuSwingPhaseRight * kDegreesToRadians) * 40 + 180) * kDegreesToRadians;
  GfxDrawImageRotatedPivot(130, 798, 118, 0, 1.0, left, Assets.ImgLogo[kLogoMenuOrnament], 1, 0);
  GfxDrawImageRotatedPivot(894, 798, 118, 0, 1.0, right, Assets.ImgLogo[kLogoMenuOrnament], 1, 0);
  if (m.MenuCursor >= 0 && m.MenuCursor < kMenuItems)
    GfxDrawImage(570, 160, Assets.ImgSetumei[m.MenuCursor], 1);
}

// The title bobs and the ornaments swing on, each at its own pace.
void SwayDecoration() {
  MainMenuState& m = Menu;
  StepPhase(m.MenuTitlePhase, 2);
  StepPhase(m.MenuSwingPhaseLeft, 1.6f);
  StepPhase(m.MenuSwingPhaseRight, 1.2f);
}

// The wheel turns about the x axis; the model at angle 0 is the one nearest the camera.
void DrawWheel() {
  for (int i = 0; i < kMenuItems; ++i) {
    const float a = static_cast<float>(i * kItemAngle + Menu.MenuWheelAngle) * kDegreesToRadians;
    ModelSetPosition(Assets.ModelMenu[i], 0, sinf(a) * 100, cosf(a) * -200);
    ModelDraw(Assets.ModelMenu[i]);
  }
  GfxDrawImageF(840.0f, cosf(Menu.MenuBadgePhase * kDegreesToRadians) * 12 + 400 + 14,
                Assets.ImgLogo[kLogoMenuBadge], 1);
}

// A fresh press moves the cursor and starts a turn by one item; no step is taken mid-turn.
void MoveCursor() {
  MainMenuState& m = Menu;
  if (m.MenuWheelMotion == WheelAtRest) {
    if (KeyPressed(KeyDown)) {
      m.MenuWheelAngle += kWheelStep;
      m.MenuWheelMotion = WheelForward;
      m.MenuCursor = (m.MenuCursor + 1) % kMenuItems;
      SndPlay(Assets.SndSE[kSoundCursor], 1, 1);
    } else if (KeyPressed(KeyUp)) {
      m.MenuWheelAngle -= kWheelStep;
      m.MenuCursor = (m.MenuCursor + kMenuItems - 1) % kMenuItems;
      m.MenuWheelMotion = WheelBackward;
      SndPlay(Assets.SndSE[kSoundCursor], 1, 1);
    }
  } else if (m.MenuWheelAngle % kItemAngle != 0) {
    m.MenuWheelAngle += m.MenuWheelMotion == WheelForward ? kWheelStep : -kWheelStep;
  } else {
    m.MenuWheelMotion = WheelAtRest;
  }
}

void Confirm() {
  MainMenuState& m = Menu;
  SndPlay(Assets.SndSE[kSoundConfirm], 1, 1);
  switch (m.MenuCursor) {
    case MenuStageSelect:
      RequestScene(SceneStageSelect, kStageSelectMusic);
      Shell.FilePlayFlag = 0;
      break;
    case MenuStageFile:
      PlayStageFileFromMenu();
      break;
    case MenuEditor:
      RequestScene(SceneEditor, kEditorMusic);
      Shell.FilePlayFlag = 0;
      break;
    case MenuQuestBoard:
      QuestBoard.QuestPick = RandInt(3);
      RequestScene(SceneQuestBoard, kQuestBoardMusic);
      break;
    case MenuSave:
      m.MenuSaveLatch = 1;
      WriteSaveFile();  // tells the player how it went in a message box
      break;
  }
}

}  // namespace

void MainMenuFrame() {
  // The badge bobs on before it is drawn, the title and the ornaments after.
  StepPhase(Menu.MenuBadgePhase, 1);
  DrawDecoration();
  DrawWheel();
  SwayDecoration();
  MoveCursor();
  // Accepted mid-turn and mid-fade alike, for the item under the cursor now.
  if ((KeyPressed(KeyReturn) || KeyPressed(KeyZ)) && Menu.MenuSaveLatch == 0)
    Confirm();
  else
    Menu.MenuSaveLatch = 0;
  // S: the settings screen, unless the menu is already on its way elsewhere.
  if (KeyPressed(KeyS) && Shell.FadeState != FadeOut) OpenSettings(SceneMainMenu);
}

// The main menu: a wheel of five 3D models, one per item, turning about a horizontal axis as the
// cursor moves, under a bobbing title and two swinging ornaments. The items lead to the stage
// select, the play of a stage file, the stage editor and the quest board, and save the progress.
#pragma once

enum MenuItem : int {
  MenuStageSelect = 0,
  MenuStageFile = 1,
  MenuEditor = 2,
  MenuQuestBoard = 3,
  MenuSave = 4,
};
// The wheel's items: one 3D model (ModelMenu) and one explanation (ImgSetumei) each.
constexpr int kMenuItems = MenuSave + 1;

enum WheelMotion : int { WheelAtRest = 0, WheelForward = 1, WheelBackward = 2 };

// Lifetime: the whole run; not reset when the menu is entered again, so that it reopens on the
// item last chosen.
struct MainMenuState {
  int MenuCursor = MenuStageSelect;
  int MenuWheelAngle = 0;  // degrees, never wrapped; a multiple of 360 / kMenuItems at rest
  int MenuWheelMotion = WheelAtRest;
  int MenuSaveLatch = 0;   // 1 on the frame after a save: a confirmation then is ignored
  float MenuTitlePhase = 0, MenuBadgePhase = 0;  // degrees
  float MenuSwingPhaseLeft = 0, MenuSwingPhaseRight = 0;
};

extern MainMenuState Menu;

void MainMenuFrame();
// The stage-file item: the open dialog, then the play of the chosen stage file.
void PlayStageFileFromMenu();

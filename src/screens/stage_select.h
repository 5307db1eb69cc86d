// The stage select: a strip of stage cards over a 3D flight (built-in stages 1..50 to the right,
// the open quest stages to the left), the selected stage's best score and the top score, and the
// advisor, who types out a remark on the last play or, on request (C), advice for the stage.
#pragma once

#include "screens/advisor_texts.h"

// Lifetime: the whole run; the selection is kept between visits.
struct StageSelectState {
  int SelScroll = 0;      // the card of index k is centred at x = 512 + 380 k + SelScroll
  int SelScrollDir = 0;   // step in progress: 1 = +20 a frame, 2 = -20, 3 = +95, 4 = -95
  int FrameStripOfs = 0;  // 0..144, the side strips' scroll
  // The 3D backdrop.
  int BgModelIndex = 0;   // 0..2
  int BgModelTimer = 0;   // frames, 0..119
  float BgTravel = 0;     // 0..990
  float BgCamX = 0, BgCamY = 0, BgCamRoll = 0;
  float BgPhaseX = 0, BgPhaseRoll = 0, BgPhaseY = 0;  // degrees
};

enum TypeModeValue : int { TypeModeRemark = 0, TypeModeAdvice = 1 };

// Lifetime: the whole run; the text and the typing are cleared whenever the scene is left.
struct AdvisorState {
  int AdvisorPick = -1;   // entry of the chat, clear or game-over table; -1 = none yet
  int TypeMode = TypeModeRemark;
  int AdviceStage = 0;    // StageIndex at the last advice request
  int TypeLine = 0;       // line being typed; 3 = done
  int TypeLen = 0;        // bytes of the current line shown so far
  char AdvisorText[kAdvisorLines][kAdvisorLineBytes] = {};  // CP932
  int AdvisorMouth = 0;   // 0 ImgLogo22, 1 ImgLogo25
  int AdvisorMouthTimer = 0;
};

extern StageSelectState StageSelect;
extern AdvisorState Advisor;

void StageSelectFrame();
// StageOpen[index] of the save record; 0 for an index outside it.
int StageOpenAt(int index);
// Draws the 3D background: 16 copies of one model along z, seen from the flying camera.
void DrawStageSelectBackdrop();
// Flies the camera on through the models, swaying and rolling; the model changes every 120 frames.
void FlyStageSelectBackdrop();

// The advisor (advisor.cpp), in the order the frame calls them.
void DrawAdvisor();       // her picture, mouth open or closed
void MoveAdvisorMouth();  // her mouth opens and closes every 5 frames while she types
void ChooseRemark();      // the remark on the last play, once the screen has faded in
void TypeRemark();        // types the remark or the advice requested
void DrawAdvisorText();   // the three lines, while she has something to type
void AskForAdvice();      // key C: advice for the selected stage
// Fills the three lines with full-width spaces.
void ClearAdvisorText();
// Forgets the remark and the typing (when a stage starts or the scene is left).
void ResetAdvisor();
// Advances the typing of `entry` of `table` (TableAdvice..TableGameOver) by one step.
void TypeAdvisorText(int entry, int table);

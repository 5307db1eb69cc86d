#include "screens/stage_select.h"

#include <unistd.h>

#include <string>

#include "data/save_record.h"
#include "platform/kit.h"
#include "play/play_state.h"
#include "play/results.h"
#include "replay/replay_flow.h"
#include "replay/replay_store.h"
#include "screens/settings_screen.h"
#include "core/assets.h"
#include "core/digits.h"
#include "core/play_requests.h"
#include "core/shell_state.h"

StageSelectState StageSelect;

namespace {

constexpr int kBuiltInStages = 50;
constexpr int kLastBuiltIn = kBuiltInStages - 1;
constexpr int kCardSpacing = 380;
constexpr int kStripPeriod = 145;
constexpr int kScrollStep[5] = {0, 20, -20, 95, -95};  // by SelScrollDir

// The save-record index of the selected stage: k for built-in stage k, 499 - k for the quest
// stages, which the strip holds as -1, -2, ...
int SelectedSaveIndex() {
  const int k = Shell.StageIndex;
  return k >= 0 ? k : kQuestStageBase - 1 - k;
}

void DrawSideStrips() {
  const int offset = StageSelect.FrameStripOfs;
  const int strip = Assets.ImgLogo[kLogoSideStrip];
  for (int i = -1; i <= 5; ++i) {
    GfxDrawImageMirrored(10, kStripPeriod * i + offset, strip, 1);
    GfxDrawImageMirrored(10, kStripPeriod * i - offset, strip, 1);
    GfxDrawImage(869, kStripPeriod * i + offset, strip, 1);
    GfxDrawImage(869, kStripPeriod * i - offset, strip, 1);
  }
}

void ScrollSideStrips() {
  StageSelectState& s = StageSelect;
  s.FrameStripOfs += 1;
  if (s.FrameStripOfs >= kStripPeriod) s.FrameStripOfs = 0;
}

void DrawPanels() {
  const bool locked = Shell.StageIndex >= 0 && !StageOpenAt(Shell.StageIndex);
  GfxDrawImage(0, 100, Assets.ImgLogo[kLogoPanelBand], 1);
  GfxDrawImage(0, 100, Assets.ImgLogo[locked ? kLogoStageLocked : kLogoChooseStage], 1);
  GfxDrawImage(0, 368, Assets.ImgLogo[kLogoPanelBand], 1);
  GfxDrawImage(0, 368, Assets.ImgLogo[kLogoScoreCaptions], 1);
}

// Eight digits centred at y 418, 25 pixels apart from `left` (a score of 100,000,000 or more
// shows nothing in the first place).
void DrawScore(int score, int left) {
  DrawDigitRow(Assets.SheetDigitA, score, 8, left, 418, 25, 1.0);
}

void DrawCards() {
  const int scroll = StageSelect.SelScroll;
  for (int k = 0; k < kBuiltInStages; ++k) {
    const int x = kCardSpacing * k + scroll;
    GfxDrawImageRotated(512 + x, 284, 1.0, 0.0, Assets.ImgLogo[kLogoStageCard], 1, 0);
    GfxDrawImageRotated(477 + x, 284, 1.0, 0.0, Assets.SheetDigitBig[(k + 1) / 10], 1, 0);
    GfxDrawImageRotated(547 + x, 284, 1.0, 0.0, Assets.SheetDigitBig[(k + 1) % 10], 1, 0);
  }
  for (int k = 0; k < kBuiltInStages; ++k) {
    if (!StageOpenAt(kQuestStageBase + k)) continue;
    const int x = scroll - kCardSpacing * k;
    GfxDrawImageRotated(132 + x, 284, 1.0, 0.0, Assets.ImgLogo[kLogoQuestStageCard], 1, 0);
    GfxSetBlend(1, 120);
    GfxDrawImageRotated(97 + x, 284, 1.0, 0.0, Assets.SheetDigitBig[(k + 1) / 10], 1, 0);
    GfxDrawImageRotated(167 + x, 284, 1.0, 0.0, Assets.SheetDigitBig[(k + 1) % 10], 1, 0);
    GfxSetBlend(0, 0);
  }
}

// Left and Down may go below stage 1 only onto an open quest stage.
bool CanStepLeft() {
  const int k = Shell.StageIndex;
  return k > 0 || StageOpenAt(kQuestStageBase - k);
}

void Step(int indexChange, int dir) {
  Shell.StageIndex += indexChange;
  StageSelect.SelScroll += kScrollStep[dir];
  StageSelect.SelScrollDir = dir;
}

// A step in progress goes on; otherwise a held arrow key starts the next one.
void MoveSelection() {
  StageSelectState& s = StageSelect;
  if (s.SelScroll % kCardSpacing != 0) {
    if (s.SelScrollDir >= 1 && s.SelScrollDir <= 4) s.SelScroll += kScrollStep[s.SelScrollDir];
    return;
  }
  const bool canRight = Shell.StageIndex < kLastBuiltIn;
  if (InKeyDown(KeyLeft) && CanStepLeft())
    Step(-1, 1);
  else if (InKeyDown(KeyRight) && canRight)
    Step(1, 2);
  else if (InKeyDown(KeyDown) && CanStepLeft())
    Step(-1, 3);
  else if (InKeyDown(KeyUp) && canRight)
    Step(1, 4);
}

void StartStage() {
  ResetAdvisor();
  SndStop(Assets.SndSE[kSoundTyping]);
  if (Shell.StageIndex < 0) Shell.StageIndex = kQuestStageBase - 1 - Shell.StageIndex;
  RequestStagePlay(Shell.StageIndex);
}

// Whether the selected stage has a kept clear that R would play.
bool SelectedReplayKept() {
  const std::string path = BestReplayPath(SelectedSaveIndex(), StageRecord);
  return !path.empty() && access(path.c_str(), F_OK) == 0;
}

bool AnyQuestStageOpen() {
  for (int k = 0; k < kBuiltInStages; ++k)
    if (StageOpenAt(kQuestStageBase + k)) return true;
  return false;
}

// The controls panel at (20, 548): its note on the quest stages (the picture's rows from
// kControlsNoteTop) only while there is a quest stage to reach, and its R line greyed out while
// the selected stage has no clear to watch.
constexpr int kControlsX = 20, kControlsY = 548, kControlsNoteTop = 144;
constexpr int kReplayLineLeft = 336, kReplayLineTop = 619, kReplayLineRight = 612,
              kReplayLineBottom = 651;

void DrawControls() {
  if (!AnyQuestStageOpen()) GfxSetClip(0, 0, 1024, kControlsY + kControlsNoteTop);
  GfxDrawImage(kControlsX, kControlsY, Assets.ImgLogo[kLogoStageSelectKeys], 1);
  GfxSetClip(0, 0, 1024, 768);
  if (SelectedReplayKept()) return;
  GfxSetBlend(1, 160);
  GfxDrawBox(kReplayLineLeft, kReplayLineTop, kReplayLineRight, kReplayLineBottom,
             GfxColour(24, 12, 16), 1);
  GfxSetBlend(0, 0);
}

// R: the best replay of the selected stage; a low buzz when none is kept yet.
void WatchSelectedReplay() {
  if (!SelectedReplayKept()) {
    SndPlay(Assets.SndSE[kSoundRefused], 1, 1);
    return;
  }
  const std::string path = BestReplayPath(SelectedSaveIndex(), StageRecord);
  if (WatchReplay(path.c_str(), SceneStageSelect, kStageSelectMusic))
    SndStop(Assets.SndSE[kSoundTyping]);
}

// S: the settings screen, back here afterwards; the advisor stops typing until then.
void OpenSettingsFromStageSelect() {
  SndStop(Assets.SndSE[kSoundTyping]);
  OpenSettings(SceneStageSelect);
}

void LeaveToMenu() {
  ResetAdvisor();
  Play.LastPlayResult = 0;
  LightEnable(Shell.DirectionalLight, 0);
  SndStop(Assets.SndSE[kSoundTyping]);
  SndPlay(Assets.SndSE[kSoundConfirm], 1, 1);
  RequestScene(SceneMainMenu, kMainMenuMusic);
}

}  // namespace

int StageOpenAt(int index) {
  return index >= 0 && index < 1000 && SaveRecord.StageOpen[index] == 1 ? 1 : 0;
}

void StageSelectFrame() {
  DrawStageSelectBackdrop();
  DrawSideStrips();
  DrawPanels();
  DrawScore(BestScoreOfStage(Shell.StageIndex), 225);
  DrawScore(SaveRecord.TopScore, 725);
  DrawCards();
  DrawControls();
  DrawAdvisor();
  GfxDrawImage(40, 458, Assets.ImgLogo[kLogoAdvisorTextBox], 1);
  FlyStageSelectBackdrop();
  ScrollSideStrips();
  MoveAdvisorMouth();
  ChooseRemark();
  TypeRemark();
  DrawAdvisorText();
  AskForAdvice();
  const bool idle = Shell.FadeLevel <= 0;
  if (idle) MoveSelection();
  if (idle && (KeyPressed(KeyReturn) || KeyPressed(KeyZ)) && StageOpenAt(SelectedSaveIndex()))
    StartStage();
  if (idle && KeyPressed(KeyX)) LeaveToMenu();
  if (idle && KeyPressed(KeyR) && Shell.FadeState != FadeOut) WatchSelectedReplay();
  if (idle && KeyPressed(KeyS) && Shell.FadeState != FadeOut) OpenSettingsFromStageSelect();
}

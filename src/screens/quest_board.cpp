/*
 * Runs the quest board one frame at a time on the shared QuestBoard state: it draws the
 * background, bubbles and panel, and drives QuestState through two chains. Acceptance goes from
 * idle to appearing to fading, and then the quest becomes active. Completion goes from idle to
 * found to waiting to stamping, and then the reward is paid and the board is idle again. Paging,
 * accepting and leaving with X are read only in the idle state.
 */
#include "screens/quest_board.h"

#include <cstdint>

#include "data/save_record.h"
#include "platform/kit.h"
#include "quests/quest_table.h"
#include "core/assets.h"
#include "core/shell_state.h"

QuestBoardState QuestBoard;

namespace {

constexpr uint32_t kStampWaitMs = 4200;  // real time, whatever the frame rate
constexpr int kPageSlide = 40, kPageFade = 250;
constexpr int kStampStartScale = 100, kStampEndScale = 40, kStampStep = 5;
constexpr int kAcceptPeak = 600, kAcceptFadeFrom = 300, kAcceptStep = 5;

// The number of quests offered, kept to the quests that exist.
int QuestsOffered() {
  const int open = SaveRecord.QuestsOpen;
  // Clamped to 1..kQuestCount, so a save with no quest open still offers quest 1.
  return open < 1 ? 1 : open > kQuestCount ? kQuestCount : open;
}

void TurnPage() {
  QuestBoard.QuestPanelSlide = kPageSlide;
  QuestBoard.QuestPanelFade = kPageFade;
  SndPlay(Assets.SndSE[kSoundPageTurn], 1, 1);
}

// After a page turn the panel slides back down and fades in.
void SettlePanel() {
  QuestBoardState& b = QuestBoard;
  if (b.QuestPanelFade > 0) b.QuestPanelFade -= 10;
  if (b.QuestPanelSlide > 0) b.QuestPanelSlide -= 2;
}

void PageThrough() {
  QuestBoardState& b = QuestBoard;
  // Up goes to the next quest and wraps round: with 5 offered, cursor 5 goes to 1, and Down from 1
  // goes to 5.
  if (KeyPressed(KeyUp)) {
    b.QuestCursor += 1;
    if (b.QuestCursor > QuestsOffered()) b.QuestCursor = 1;
    TurnPage();
  }
  if (KeyPressed(KeyDown)) {
    b.QuestCursor -= 1;
    if (b.QuestCursor < 1) b.QuestCursor = QuestsOffered();
    TurnPage();
  }
}

// States 1 and 2: turn to the completed quest and wait before stamping it.
void FindCompletion() {
  QuestBoardState& b = QuestBoard;
  // State 1 lasts no frame, because it is handled just below in the same call, which turns to the
  // active quest and records when the wait began.
  if (QuestCompleted()) b.QuestState = QuestCompletionFound;
  if (b.QuestState == QuestCompletionFound) {
    TurnPage();
    b.QuestCursor = SaveRecord.ActiveQuest;
    b.QuestState = QuestWaitingForStamp;
    b.QuestTimer = static_cast<int>(TimeNowMs());
    SndPlay(Assets.SndSE[kSoundQuestDone], 1, 1);
  }
  // The stamp time is kept as an int and cast back, so the difference is taken in unsigned
  // arithmetic.
  if (b.QuestState == QuestWaitingForStamp &&
      TimeNowMs() - static_cast<uint32_t>(b.QuestTimer) >= kStampWaitMs) {
    b.QuestState = QuestStamping;
    b.QuestStampScale = kStampStartScale;
  }
}

void DrawStamp() {
  const QuestBoardState& b = QuestBoard;
  if (b.QuestState != QuestStamping) return;
  // This is the spot where the panel draws a cleared quest's stamp at scale 0.4, so the falling
  // stamp ends on that mark.
  GfxDrawImageRotated(810, 255 - b.QuestPanelSlide, b.QuestStampScale / 100.0, 0.0,
                      Assets.ImgLogo[kLogoQuestStamp], 1, 0);
}

// State 3: the stamp comes down on the quest; once it lands the reward is paid.
void Stamp() {
  QuestBoardState& b = QuestBoard;
  SaveRecordLayout& s = SaveRecord;
  if (b.QuestState != QuestStamping) return;
  // Going down from 100 by 5, the stamp takes 12 frames to reach 40, and the reward is paid on the
  // frame after.
  if (b.QuestStampScale > kStampEndScale) {
    b.QuestStampScale -= kStampStep;
  } else {
    GiveQuestReward();
    // This is counted before ActiveQuest is cleared, because the count is looked up by the active
    // quest's number.
    if (int* clears = QuestClearCount(s.ActiveQuest)) *clears += 1;
    s.ActiveQuest = 0;
    SndPlay(Assets.SndSE[kSoundQuestStamp], 1, 1);
    b.QuestState = QuestIdle;
  }
}

void ActivateQuest() {
  QuestBoardState& b = QuestBoard;
  SaveRecordLayout& s = SaveRecord;
  s.ActiveQuest = b.QuestCursor;
  b.QuestState = QuestIdle;
  // Progress starts over here: the stage-cleared flag and the broken-block counts are zeroed, and
  // the target stage is opened when its index lies in 0..999.
  s.QuestStageCleared = 0;
  const int stage = QuestTargetStage(b.QuestCursor);
  if (stage >= 0 && stage < 1000) s.StageOpen[stage] = 1;
  for (int32_t& count : s.BrokenByKind) count = 0;
}

// Return or Z accepts the quest shown, if it may be accepted.
void AcceptOnKey() {
  QuestBoardState& b = QuestBoard;
  if (b.QuestState == QuestIdle && (KeyPressed(KeyReturn) || KeyPressed(KeyZ))) {
    if (QuestMayBeAccepted(b.QuestCursor)) {
      b.QuestState = QuestAcceptAppearing;
      b.QuestTimer = 0;
      SndPlay(Assets.SndSE[kSoundQuestAccepted], 1, 1);
    } else {
      SndPlay(Assets.SndSE[kSoundRefused], 1, 1);
    }
  }
}

void DrawAcceptance() {
  const QuestBoardState& b = QuestBoard;
  if (b.QuestState != QuestAcceptAppearing && b.QuestState != QuestAcceptFading) return;
  GfxSetBlend(1, b.QuestTimer);
  GfxDrawImage(0, 184, Assets.ImgLogo[kLogoQuestAccepted], 1);
  GfxSetBlend(0, 0);
}

// States 4 and 5: the acceptance picture appears, fades, and the quest becomes active.
void StepAcceptance() {
  QuestBoardState& b = QuestBoard;
  if (b.QuestState == QuestAcceptAppearing) {
    // The timer serves as the picture's blend value: it rises by 5 for 120 frames to 600, then
    // drops to 300 and falls by 5 for 60 frames before the quest is activated.
    if (b.QuestTimer < kAcceptPeak) {
      b.QuestTimer += kAcceptStep;
    } else {
      b.QuestTimer = kAcceptFadeFrom;
      b.QuestState = QuestAcceptFading;
    }
  } else if (b.QuestState == QuestAcceptFading) {
    if (b.QuestTimer > 0)
      b.QuestTimer -= kAcceptStep;
    else
      ActivateQuest();
  }
}

}  // namespace

int QuestCompleted() {
  return SaveRecord.ActiveQuest != 0 && QuestBoard.QuestState == QuestIdle &&
                 QuestGoalMet(SaveRecord.ActiveQuest)
             ? 1
             : 0;
}

void QuestBoardFrame() {
  QuestBoardState& b = QuestBoard;
  GfxDrawImage(0, 0, Assets.ImgLogo[kLogoQuestBackground], 0);
  StartBubbles();
  DrawBubbles();
  SwellBubbles();
  GfxDrawImage(20, 570, Assets.ImgLogo[kLogoQuestKeys], 1);
  DrawQuestPanel();
  SettlePanel();
  // FindCompletion runs after the paging, so it can move the cursor to the completed quest on the
  // same frame.
  if (b.QuestState == QuestIdle) PageThrough();
  FindCompletion();
  DrawStamp();
  Stamp();
  AcceptOnKey();
  DrawAcceptance();
  StepAcceptance();
  GfxDrawImage(600, 350, Assets.ImgLogo[kLogoQuestMaster], 1);
  // Only values 0..3 draw a comment picture.
  if (b.QuestPick >= 0 && b.QuestPick < 4) GfxDrawImage(240, 400, Assets.ImgComment[b.QuestPick], 1);
  if (b.QuestState == QuestIdle && KeyPressed(KeyX)) {
    SndPlay(Assets.SndSE[kSoundConfirm], 1, 1);
    RequestScene(SceneMainMenu, kMainMenuMusic);
  }
}

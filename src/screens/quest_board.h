// The quest board: one quest shown at a time, paged with Up and Down, accepted with Return or Z,
// stamped and paid when its goal is met, left with X; translucent bubbles swell behind it.
#pragma once

constexpr int kBubbleSlots = 200;

enum QuestStateValue : int {
  QuestIdle = 0,
  QuestCompletionFound = 1,
  QuestWaitingForStamp = 2,
  QuestStamping = 3,
  QuestAcceptAppearing = 4,
  QuestAcceptFading = 5,
};

// Lifetime: the whole run; the board is kept between visits.
struct QuestBoardState {
  int QuestPick = 0;     // 0..3, drawn by the main menu: which comment picture is shown
  int QuestCursor = 1;   // quest shown, 1..QuestsOpen
  int QuestState = QuestIdle;
  int QuestTimer = 0;    // clock stamp in QuestWaitingForStamp; opacity in the accept states
  int QuestStampScale = 0;  // hundredths
  int QuestPanelFade = 0;   // the panel is drawn at opacity 255 - this
  int QuestPanelSlide = 0;  // the panel is drawn this many pixels higher
  int BubbleState[kBubbleSlots] = {};  // 0 free, 1 growing, 2 shrinking
  int BubbleSize[kBubbleSlots] = {};   // hundredths of the picture's size
  int BubbleMaxSize[kBubbleSlots] = {};
  int BubbleX[kBubbleSlots] = {};
  int BubbleY[kBubbleSlots] = {};
  int BubbleSpawnTimer = 0;
};

extern QuestBoardState QuestBoard;

void QuestBoardFrame();
// 1 when a quest is active, the board is idle and the active quest's goal is met.
int QuestCompleted();

// Parts of the board's frame (quest_board_panel.cpp, quest_bubbles.cpp).
void DrawQuestPanel();
// A bubble starts every third frame in the first free slot.
void StartBubbles();
void DrawBubbles();
// Each bubble swells to its size, then shrinks away and frees its slot.
void SwellBubbles();

// The quest board's background bubbles: one starts every third frame in the first free slot,
// swells to its size and shrinks away.
#include "platform/kit.h"
#include "screens/quest_board.h"
#include "core/assets.h"

namespace {

enum BubbleStateValue : int { BubbleFree = 0, BubbleGrowing = 1, BubbleShrinking = 2 };

// The first free slot, or -1 when all 200 are in use: then no bubble starts this time.
int FindFreeBubble() {
  for (int i = 0; i < kBubbleSlots; ++i)
    if (QuestBoard.BubbleState[i] == BubbleFree) return i;
  return -1;
}

void StartBubble() {
  QuestBoardState& b = QuestBoard;
  const int i = FindFreeBubble();
  if (i < 0) return;
  b.BubbleState[i] = BubbleGrowing;
  b.BubbleMaxSize[i] = RandInt(30) + 20;
  b.BubbleSize[i] = 0;
  b.BubbleX[i] = RandInt(1100) - 50;
  b.BubbleY[i] = RandInt(820) - 50;
}

}  // namespace

void StartBubbles() {
  QuestBoardState& b = QuestBoard;
  b.BubbleSpawnTimer += 1;
  if (b.BubbleSpawnTimer > 2) {
    b.BubbleSpawnTimer = 0;
    StartBubble();
  }
}

void DrawBubbles() {
  const QuestBoardState& b = QuestBoard;
  for (int i = 0; i < kBubbleSlots; ++i)
    if (b.BubbleState[i] != BubbleFree)
      GfxDrawImageRotated(b.BubbleX[i], b.BubbleY[i], b.BubbleSize[i] * 0.01, 0.0,
                          Assets.ImgLogo[kLogoBubble], 1, 0);
}

void SwellBubbles() {
  QuestBoardState& b = QuestBoard;
  for (int i = 0; i < kBubbleSlots; ++i) {
    if (b.BubbleState[i] == BubbleFree) continue;
    if (b.BubbleState[i] == BubbleGrowing) {
      if (b.BubbleSize[i] < b.BubbleMaxSize[i])
        b.BubbleSize[i] += 2;
      else
        b.BubbleState[i] = BubbleShrinking;
    } else if (b.BubbleSize[i] > 0) {
      b.BubbleSize[i] -= 2;
    } else {
      b.BubbleState[i] = BubbleFree;
    }
  }
}

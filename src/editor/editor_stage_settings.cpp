#include "data/stage_record.h"
#include "editor/editor.h"
#include "editor/editor_parts.h"
#include "platform/kit.h"
#include "core/assets.h"

namespace {

// Ball speed: click buttons at (0, 320) and (0, 352), the value written at (4, 390).
constexpr int kStepsUpY = 320, kStepsDownY = 352;
// Bar half-width: buttons held at (0, 672) and (0, 704); the bar previewed on the bottom row.
constexpr int kWidthUpY = 672, kWidthDownY = 704;
constexpr int kPreviewCentreX = 432, kPreviewTop = 737, kPreviewBottom = 767;

bool LeftButtonDown() { return (InMouseButtons() & 1) != 0; }

void DrawBarPreview() {
  const int w = StageRecord.BarHalfWidth;
  const int left = kPreviewCentreX - w, right = kPreviewCentreX + w;
  GfxDrawImageQuad(left, kPreviewTop, right, kPreviewTop, right, kPreviewBottom, left,
                   kPreviewBottom, Assets.ImgPlayer1, 1);
  GfxDrawTextF(3, 745, GfxColour(255, 255, 255), "%d", w);
}

}  // namespace

// A click at a limit still sounds (ClickReleased plays it) but changes nothing.
void RunBallSpeedButtons() {
  GfxDrawTextF(4, 390, GfxColour(0, 0, 255), "%d", StageRecord.BallSteps);
  if (HoverCell(0, kStepsUpY) && ClickReleased() && StageRecord.BallSteps < kMaxBallSteps)
    StageRecord.BallSteps += 1;
  if (HoverCell(0, kStepsDownY) && ClickReleased() && StageRecord.BallSteps > kMinBallSteps)
    StageRecord.BallSteps -= 1;
}

// One step per frame while the left button is held over a button, silently. The minus button
// is not even hovered at the lower limit.
void RunBarWidthButtons() {
  if (HoverCell(0, kWidthUpY) && LeftButtonDown() && StageRecord.BarHalfWidth < kMaxBarHalfWidth)
    StageRecord.BarHalfWidth += 1;
  if (StageRecord.BarHalfWidth > kMinBarHalfWidth && HoverCell(0, kWidthDownY) && LeftButtonDown())
    StageRecord.BarHalfWidth -= 1;
  DrawBarPreview();
}

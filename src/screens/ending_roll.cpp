#include "screens/ending_roll.h"

#include "platform/kit.h"
#include "core/assets.h"
#include "core/shell_state.h"

EndingState Ending;

namespace {

constexpr float kPageHeight = 768.0f;
constexpr float kLastStop = -7680.0f;  // the eleventh page
constexpr float kTopSpeed = 12.0f, kLowSpeed = 1.0f;
constexpr double kSpeedStep = 0.2;
constexpr int kRestFrames = 120;  // rests while EndingRest <= this: 121 frames

void StartRoll() {
  MusicStop();
  MusicStopMidi();
  MusicPlayFile(MusicPath(kEndingMusic), 1);
  Ending.EndingY = kPageHeight;
  Ending.EndingRest = 0;
  Ending.EndingSpeed = 1.0f;
  Ending.EndingPhase = EndingSpeedingUp;
}

// True when the integer part of y (truncated toward zero) lies on a page boundary.
bool OnPageBoundary(float y) { return static_cast<int>(y) % static_cast<int>(kPageHeight) == 0; }

// The picture scrolls up, speeding up and slowing down to rest on each page; after the last one
// and the end of the tune, back to the stage select.
void RollEnding() {
  EndingState& e = Ending;
  switch (e.EndingPhase) {
    case EndingWaiting:
      if (Shell.FadeLevel <= 0) StartRoll();
      break;
    case EndingSpeedingUp:
      e.EndingY -= e.EndingSpeed;
      if (e.EndingSpeed < kTopSpeed)
        e.EndingSpeed = static_cast<float>(e.EndingSpeed + kSpeedStep);
      else
        e.EndingPhase = EndingSlowingDown;
      break;
    case EndingSlowingDown:
      e.EndingY -= e.EndingSpeed;
      if (e.EndingSpeed > kLowSpeed) e.EndingSpeed = static_cast<float>(e.EndingSpeed - kSpeedStep);
      if (OnPageBoundary(e.EndingY)) {
        e.EndingPhase = EndingResting;
        e.EndingRest = 0;
      }
      break;
    case EndingResting:
      if (e.EndingRest <= kRestFrames) {
        e.EndingRest += 1;
      } else if (e.EndingY > kLastStop) {
        e.EndingPhase = EndingSpeedingUp;
      } else if (!MusicIsPlaying()) {
        e.EndingPhase = EndingWaiting;
        e.EndingY = kPageHeight;
        RequestScene(SceneStageSelect, kStageSelectMusic);
      }
      break;
  }
}

}  // namespace

void EndingRollFrame() {
  RollEnding();
  GfxDrawImageF(0.0f, Ending.EndingY, Assets.ImgLogo[kLogoEndingRoll], 1);
}

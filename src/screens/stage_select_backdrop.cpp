// The stage select's 3D background: a flight along a row of 16 copies of one of three models,
// the camera swaying and rolling, the model changing every 120 frames.
#include <cmath>

#include "platform/kit.h"
#include "screens/stage_select.h"
#include "base/angle_math.h"
#include "core/assets.h"

namespace {

constexpr int kCopies = 16;
constexpr float kModelLength = 1000;
constexpr int kModelFrames = 120;
constexpr int kBackdropModels = 3;
constexpr float kTravelStep = 10;

}  // namespace

void DrawStageSelectBackdrop() {
  const StageSelectState& s = StageSelect;
  const int model = Assets.ModelObject[s.BgModelIndex];
  for (int z = kCopies - 1; z >= 0; --z) {
    ModelSetPosition(model, 0, 0, z * kModelLength);
    ModelDraw(model);
  }
  CameraSet(s.BgCamX, s.BgCamY, s.BgTravel + 2000, 0, 0, s.BgCamRoll * kDegreesToRadians);
}

void FlyStageSelectBackdrop() {
  StageSelectState& s = StageSelect;
  s.BgModelTimer += 1;
  if (s.BgModelTimer >= kModelFrames) {
    s.BgModelTimer = 0;
    s.BgModelIndex = (s.BgModelIndex + 1) % kBackdropModels;
  }
  s.BgTravel += kTravelStep;
  if (s.BgTravel >= kModelLength) s.BgTravel = 0;
  s.BgCamX = cosf(s.BgPhaseX * kDegreesToRadians) * 40 + 30;
  s.BgCamY = cosf(s.BgPhaseY * kDegreesToRadians) * 30 + 70;
  s.BgCamRoll = cosf(s.BgPhaseRoll * kDegreesToRadians) * 25;
  StepPhase(s.BgPhaseX, 4);
  StepPhase(s.BgPhaseRoll, 2);
  StepPhase(s.BgPhaseY, 1);
}

#include "play/bar.h"

#include "data/save_record.h"
#include "data/stage_record.h"
#include "platform/kit.h"
#include "play/play_state.h"
#include "base/angle_math.h"
#include "core/assets.h"
#include "core/run_cheats.h"
#include "core/shell_state.h"

namespace {

constexpr int kFullRecovery = 80;
constexpr int kRings = 4;

bool ShiftDown() { return InKeyDown(KeyLShift) || InKeyDown(KeyRShift); }

bool ArrowDown() {
  return InKeyDown(KeyUp) || InKeyDown(KeyDown) || InKeyDown(KeyLeft) || InKeyDown(KeyRight);
}

void ClampBar() {
  const int w = StageRecord.BarHalfWidth;
  if (Play.BarX + w >= 832) Play.BarX = 832 - w;
  if (Play.BarX - w <= 32) Play.BarX = w + 32;
  if (Play.BarY + 15 >= 768) Play.BarY = BarHomeY;
  if (Play.BarY - 15 <= 32) Play.BarY = 47;
}

void SteerByKeyboard() {
  const int step = ShiftDown() ? 2 : 5;
  if (InKeyDown(KeyUp)) Play.BarY -= step;
  if (InKeyDown(KeyDown)) Play.BarY += step;
  if (InKeyDown(KeyLeft)) Play.BarX -= step;
  if (InKeyDown(KeyRight)) Play.BarX += step;
  ClampBar();
  // A mouse that moved since the last keyboard frame takes the bar back from the next frame.
  if (Play.MouseX != Play.RememberedMouseX || Play.MouseY != Play.RememberedMouseY)
    Play.KeyboardSteering = 0;
  Play.RememberedMouseX = Play.MouseX;
  Play.RememberedMouseY = Play.MouseY;
}

void AdvanceCorePulse() {
  if (Play.CorePulseFalling == 0) {
    if (Play.CorePulse < 255)
      Play.CorePulse += 5;
    else
      Play.CorePulseFalling = 1;
  }
  if (Play.CorePulseFalling == 1) {
    if (Play.CorePulse > 0)
      Play.CorePulse -= 5;
    else
      Play.CorePulseFalling = 0;
  }
}

void DrawBar() {
  const int w = StageRecord.BarHalfWidth;
  const int x = Play.BarX, y = Play.BarY;
  const bool recovering = Play.RecoveryTimer < kFullRecovery;
  if (recovering) GfxSetBlend(1, 100);
  GfxDrawImageQuad(x - w, y - 15, x + w, y - 15, x + w, y + 15, x - w, y + 15,
                   y == BarHomeY ? Assets.ImgPlayer2 : Assets.ImgPlayer1, 1);
  if (recovering) GfxSetBlend(0, 0);
  GfxDrawImageRotated(x, y, 1.0, 0.0, Assets.ImgPlayer4, 1, 0);
  GfxSetBlend(1, Play.CorePulse);
  GfxDrawImageRotated(x, y, 1.0, 0.0, Assets.ImgPlayer3, 1, 0);
  GfxSetBlend(0, 0);
}

// The spinning star over the bar while invincible.
void DrawInvincibleStar() {
  GfxDrawImageRotated(Play.BarX, Play.BarY, 1.0, Play.StarSpin * kDegreesToRadians,
                      Assets.ImgLogo[kLogoInvincibleStar], 1, 0);
}

void DrawHitRings() {
  const int images[kRings] = {Assets.ImgZin01, Assets.ImgZin02, Assets.ImgZin03, Assets.ImgZin04};
  for (int k = 0; k < kRings; ++k) {
    GfxSetBlend(1, Play.HitRingAlpha[k]);
    GfxDrawImageRotated(Play.HitRingX, Play.HitRingY, Play.HitRingScale[k], 0.0, images[k], 1, 0);
  }
  GfxSetBlend(0, 0);
}

// Rings 0..count-1 grow: a ring widens to full size, then fades.
void GrowRings(int count) {
  for (int k = 0; k < count; ++k) {
    if (Play.HitRingScale[k] < 1.0f)
      Play.HitRingScale[k] += 0.1f;
    else
      Play.HitRingAlpha[k] -= 10;
  }
}

// Every third frame of states 2..4 moves on to the next state, whose rings grow at once.
void AdvanceHitStep() {
  if (Play.HitRingStep < 2) {
    Play.HitRingStep += 1;
    return;
  }
  Play.BarHitState += 1;
  Play.HitRingStep = 0;
  GrowRings(Play.BarHitState - 1);
}

void RegisterHit() {
  SaveRecordLayout& s = SaveRecord;
  SndPlay(Assets.SndSE[kSoundBarHit], 1, 1);
  for (int k = 0; k < kRings; ++k) {
    Play.HitRingScale[k] = 0.0f;
    Play.HitRingAlpha[k] = 255;
  }
  Play.HitRingX = Play.BarX;
  Play.HitRingY = Play.BarY;
  Play.HitRingStep = 0;
  Play.BarHitState = 2;
  if (s.SpareLives < 0 || s.Lives > 0)
    s.Lives -= 1;
  else
    s.SpareLives -= 1;
}

void EndHitSequence() {
  const SaveRecordLayout& s = SaveRecord;
  if (s.Lives > 0 || s.SpareLives > 0 || Play.EndState != 0) {
    Play.RecoveryTimer = 0;
  } else {
    Play.EndState = 3;
  }
  Play.BarHitState = 0;
}

}  // namespace

void RunPowerModeStep() {
  if (Play.PowerMode == 0) return;
  if (Play.PowerTimer == 40 || Play.PowerTimer == 80 || Play.PowerTimer == 120)
    SndPlay(Assets.SndSE[kSoundPowerRunningOut], 1, 1);
  if (Play.PowerTimer == 0) Play.PowerMode = 0;
  Play.PowerTimer -= 1;
  if (Play.PowerMode == 1) {
    DrawInvincibleStar();
    StepPhase(Play.StarSpin, 5);
  }
}

void UpdateBar() {
  if (Play.KeyboardSteering == 0) {
    Play.BarX = Play.MouseX;
    Play.BarY = Play.MouseY;
    ClampBar();
    if (ArrowDown()) Play.KeyboardSteering = 1;
  }
  if (Play.KeyboardSteering == 1) SteerByKeyboard();
  if (InKeyDown(KeyC) || (InMouseButtons() & 1)) Play.BarY = BarHomeY;
  // The bar shows, and its core pulses, while no hit is in progress and the stage goes on.
  if (Play.BarHitState == 0 && Play.EndState == 0) {
    DrawBar();
    AdvanceCorePulse();
  }
}

void RunBarHit() {
  // The host's cheat is read here and nowhere else: with it a hit counts as little as one taken
  // while invincible.
  if (Play.PowerMode == 1 || RunCheats.BulletsHarmless) Play.BarHitState = 0;
  if (Play.BombState != 0 && Play.BarHitState != 0) {
    // A bomb undoes a hit in progress, giving back the life it took.
    if (Play.BarHitState >= 2) SaveRecord.Lives += 1;
    Play.BarHitState = 0;
    return;
  }
  if (Play.BarHitState != 0) DrawHitRings();
  switch (Play.BarHitState) {
    case 1:
      if (Play.EndState != 0) return;  // stays pending and costs nothing
      RegisterHit();
      GrowRings(1);
      AdvanceHitStep();
      break;
    case 2:
    case 3:
    case 4:
      GrowRings(Play.BarHitState - 1);
      AdvanceHitStep();
      break;
    case 5:
      GrowRings(kRings);
      if (Play.HitRingAlpha[kRings - 1] < 0) EndHitSequence();
      break;
    default:
      break;
  }
}

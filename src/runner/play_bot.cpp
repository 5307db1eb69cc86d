#include "runner/play_bot.h"

#include <cmath>

#include "data/save_record.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/bullet_pool.h"
#include "play/play_state.h"
#include "core/shell_state.h"

namespace {

constexpr int kBallsToKeepInPlay = 3;
// When no ball has come down near the bar for this long (they are caught up among the blocks),
// one more is launched, up to the second limit.
constexpr int kStuckFrames = 400;
constexpr int kMostBallsInPlay = 12;
constexpr float kLowFieldY = 560;
constexpr int kBulletLookAheadFrames = 6;
constexpr float kBulletMargin = 6;
// Where a falling ball meets the bar on its home row, and the walls it turns at.
constexpr float kBarContactY = BarHomeY - 20;
constexpr float kWallLeft = 41, kWallRight = 823;

// Lifetime: the run (the hook is installed once).
struct BotState {
  bool pressed[256] = {};  // keys the bot pressed on the last pass, released on this one
  bool launchLeftNext = true;
  int framesWithoutLowBall = 0;
};
BotState gBot;

bool AnyBallInLowField() {
  for (int i = 0; i < kBallSlots; ++i)
    if (Balls.BallState[i] != 0 && Balls.BallY[i] > kLowFieldY) return true;
  return false;
}

bool MovingDown(int dir) { return dir == 2 || dir == 3 || dir == 6 || dir == 7; }

float StepX(int dir) {
  const float size = (dir % 2 == 0) ? 1.0f : 1.5f;
  return dir < 4 ? size : -size;
}

// An x reached by travelling straight, folded back into the field as a ball turns at the walls.
float FoldIntoField(float x) {
  const float width = kWallRight - kWallLeft;
  float t = std::fmod(x - kWallLeft, 2 * width);
  if (t < 0) t += 2 * width;
  return t <= width ? kWallLeft + t : kWallLeft + 2 * width - t;
}

// Where the next ball to come down will meet the bar's row, or -1 when none is falling.
int TargetBarX() {
  int best = -1;
  for (int i = 0; i < kBallSlots; ++i) {
    if (Balls.BallState[i] == 0 || !MovingDown(Balls.BallDir[i]) || Balls.BallY[i] >= kBarContactY)
      continue;
    if (best < 0 || Balls.BallY[i] > Balls.BallY[best]) best = i;
  }
  if (best < 0) return -1;
  const float steps = kBarContactY - Balls.BallY[best];
  return static_cast<int>(FoldIntoField(Balls.BallX[best] + StepX(Balls.BallDir[best]) * steps));
}

bool BulletWillHit(int slot, float barX, float barY) {
  const int kind = Bullets.BulletKind[slot];
  if (kind <= 0 || kind == 4) return false;  // free, templates and harmless sparks
  const float a = Bullets.BulletAngle[slot], v = Bullets.BulletSpeed[slot];
  const bool upward = kind == 2 || kind == 6;  // these kinds move y against the heading
  const float vx = std::cos(a) * v, vy = (upward ? -std::sin(a) : std::sin(a)) * v;
  for (int t = 0; t <= kBulletLookAheadFrames; ++t) {
    const float dx = barX - (Bullets.BulletX[slot] + vx * t);
    const float dy = barY - (Bullets.BulletY[slot] + vy * t);
    if (kind == 3) {  // beam: a rotated rectangle
      const float along = dx * std::cos(a) + dy * std::sin(a);
      const float across = -dx * std::sin(a) + dy * std::cos(a);
      const float scale = Bullets.BulletScale[slot];
      if (std::fabs(along) <= 325 * scale + kBulletMargin &&
          std::fabs(across) <= 45 * scale + kBulletMargin)
        return true;
    } else {
      const float r = Bullets.BulletSize[slot] + 2 + kBulletMargin;
      if (dx * dx + dy * dy < r * r) return true;
    }
  }
  return false;
}

bool BulletAboutToHit(float barX, float barY) {
  if (Play.RecoveryTimer < 80 || Play.BarHitState != 0) return false;
  for (int slot = 0; slot < kBulletSlots; ++slot)
    if (BulletWillHit(slot, barX, barY)) return true;
  return false;
}

void Press(HostInput& input, int key) {
  input.keys[key] = 1;
  gBot.pressed[key] = true;
}

}  // namespace

void ResetPlayBot() { gBot = BotState{}; }

bool PlayBotInput(HostInput& input) {
  // Release last pass's presses, so that every press is a fresh one.
  for (int key = 0; key < 256; ++key) {
    if (!gBot.pressed[key]) continue;
    input.keys[key] = 0;
    gBot.pressed[key] = false;
  }
  if (Shell.Scene != ScenePlay || Play.PlayPhase != PhaseRunning || Play.Paused != 0) return false;
  input.buttons |= 1;
  if (int x = TargetBarX(); x >= 0) input.mouseX = x;
  const bool canAct = Play.EndState == 0 && Shell.FadeLevel <= 0;
  gBot.framesWithoutLowBall = AnyBallInLowField() ? 0 : gBot.framesWithoutLowBall + 1;
  const bool stuck = gBot.framesWithoutLowBall > kStuckFrames &&
                     Play.BallsOnScreen < kMostBallsInPlay;
  if (canAct && (Play.BallsOnScreen < kBallsToKeepInPlay || stuck) && SaveRecord.BallStock > 0) {
    Press(input, gBot.launchLeftNext ? KeyZ : KeyX);
    gBot.launchLeftNext = !gBot.launchLeftNext;
    gBot.framesWithoutLowBall = 0;
  }
  const bool hitInProgress = Play.BarHitState >= 2;  // a bomb gives the life back
  if (canAct && SaveRecord.Bombs > 0 && Play.BombState == 0 &&
      (hitInProgress || BulletAboutToHit(static_cast<float>(input.mouseX), BarHomeY)))
    Press(input, KeyV);
  return true;
}

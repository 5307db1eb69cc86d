// The bomb: V sweeps every bullet away behind its cut-in pictures.
#pragma once

// The bomb's timers and the motion of its pictures. Lifetime: the whole run; a bomb's start sets
// what it needs (BombState, reset at stage entry, lives in the play state).
struct BombRecord {
  int BombTimer = 0;
  int BombShakeX = 0, BombShakeY = 0;  // jitter of the cut-in and strips
  int BombBannerY = 0;                 // the cut-in's top, rising 2 pixels a frame
  int BombStripScroll = 0;             // 0..299
  float BombCircleX[3] = {};
  float BombCircleY[3] = {};
  float BombCirclePhase[3] = {};       // degrees
  float BombCircleScale[3] = {1.0f, 1.0f, 1.0f};
  float BombCircleSpin = 0;            // degrees
};
extern BombRecord Bomb;

// Starts a bomb on V (costing one of SaveRecord.Bombs) and runs the one in progress: darkening,
// blast and fading, pushing every bullet slot off the field on each of its frames.
void RunBomb();

// The play's shared state: one record of plain values and the fixed per-ball and per-cell arrays.
// Save-record fields (Lives, BallStock, Bombs...) and stage-record fields (Grid, BarHalfWidth,
// BallSteps) are used in place in their own records.
#pragma once

#include "data/stage_record.h"

enum PlayPhaseValue : int { PhaseIdle = 0, PhaseEntering = 1, PhaseRunning = 2 };

constexpr int BarHomeY = 753;       // the bar's bottom row, the only row balls launch from
constexpr int CellIntact = -10000;  // CellState of an untouched block
constexpr int kBallSlots = 500;

// Lifetime: the whole run. The stage entry resets the fields it names; the others carry over
// from play to play (BarX, BarY, PowerTimer, LaserState, BombIconSpin, Backdrop3DOff...).
struct PlayStateRecord {
  int PlayPhase = PhaseIdle;
  int Paused = 0;
  int EndState = 0;        // 0 playing, 1 cleared, 2 clear screen, 3 game over, 4 game-over screen
  int LastPlayResult = 0;  // 0 none, 1 cleared, 2 game over
  int StageScore = 0;
  int BallsOnScreen = 0;
  int BarX = 0, BarY = 0;
  int TargetHalfWidth = 0;
  int BarHitState = 0;     // 0 none, 1 hit registered, 2..5 hit-ring stages
  int RecoveryTimer = 0;   // below 80 the bar is translucent and cannot be hit
  int PowerMode = 0;       // 0 none, 1 invincible, 2 rapid launch, 3 piercing
  int PowerTimer = 0;
  int BombState = 0;       // 0 idle, 1 darkening, 2 blast, 3 fading
  int LaserState = 0;      // 0 idle, -1 requested, 1 widening, 2 narrowing
  int LastLifeWarningAlpha = 0;
  int BallStockAtEntry = 0, LevelAtEntry = 0, ExperienceAtEntry = 0, BombsAtEntry = 0,
      QuestsOpenAtEntry = 0;
  float BombIconSpin = 0;  // degrees
  int Backdrop3DOff = 0;
  float Backdrop3DScroll = 0;
  // Bar and input.
  int KeyboardSteering = 0;
  int RememberedMouseX = 0, RememberedMouseY = 0;
  int MouseX = 0, MouseY = 0;
  int CorePulse = 0, CorePulseFalling = 0;
  float StarSpin = 0;
  int HitRingX = 0, HitRingY = 0;
  float HitRingScale[4] = {};
  int HitRingAlpha[4] = {};
  int HitRingStep = 0;
  // Board.
  int FreeCellCount = 0;
  int GeneratorPhase = 0;  // 0..6, runs on across stages
  int ExperienceBeforePass = 0;
  // Balls.
  int BallSoundFlag = 0;
  int LaunchHintTimer = 0;
  // Results.
  int LevelUpPopup = 0, LevelUpPopupY = 0, LevelUpPopupAlpha = 0;
  int ResultScreenFrames = 0;  // frames the clear or game-over screen has been shown
};

// Lifetime: the whole run; every slot reset at stage entry.
struct BallSlots {
  float BallX[kBallSlots] = {};
  float BallY[kBallSlots] = {};
  int BallState[kBallSlots] = {};  // 0 free, 2 in play
  int BallDir[kBallSlots] = {};    // direction code 0..7
};

// Lifetime: the whole run; every cell reset at stage entry. Indexed like Grid (column * 22 + row).
struct BoardCells {
  int CellState[kGridCells] = {};    // CellIntact, a touched kind k >= 0, or -k while shrinking
  float BlockScale[kGridCells] = {};
};

extern PlayStateRecord Play;
extern BallSlots Balls;
extern BoardCells Board;

// The bullet pass (motion, drawing, hit test against the bar) and the laser.
#pragma once

constexpr int kLaserFullHalfWidth = 150;

// The laser beam's column, fixed when the laser starts. Lifetime: the whole run; not reset at
// stage entry (LaserState lives in the play state).
struct LaserRecord {
  int LaserX = 0;
  int LaserHalfWidth = 0;  // 0..150
};
extern LaserRecord Laser;

// Runs the emitters, then moves, draws and hit-tests every live bullet, removing those that hit,
// fade out or leave the bounds. Drawing is clipped to the playfield during the pass.
void UpdateBullets();
// The laser sweep started by a laser block (LaserState -1): it widens, clears its column of
// bullets once, and narrows again.
void RunLaser();

// The bullet pass (motion, drawing, hit test against the bar) and the laser.
#pragma once

// Runs the emitters, then moves, draws and hit-tests every live bullet.
void UpdateBullets();
// The laser sweep started by a laser block.
void RunLaser();

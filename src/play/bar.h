// The bounce bar: steering by mouse or keyboard, the warp to the home row, its picture, the
// power-mode countdown shown on it, and the hit sequence that costs a life.
#pragma once

// Counts the power mode down; draws the spinning star while invincible, then spins it.
void RunPowerModeStep();
// Steering, the warp, the bar picture and the pulse of its core.
void UpdateBar();
// The rings of a bullet hit and the life it costs (BarHitState 1 is set by the bullet pass).
void RunBarHit();

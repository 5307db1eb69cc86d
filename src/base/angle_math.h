// Angles in degrees: turning them into radians and stepping phases that go round.
#pragma once

constexpr float kDegreesToRadians = 3.1415927f / 180;

// A phase in degrees, reduced by 360 once it reaches 360 after its step.
inline void StepPhase(float& phase, float step) {
  phase += step;
  if (phase >= 360) phase -= 360;
}

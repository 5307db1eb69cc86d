// The ending roll after the last stage: the ending tune plays once while one tall picture scrolls
// up page by page, resting on each of its eleven pages; then back to the stage select.
#pragma once

enum EndingPhaseValue : int {
  EndingWaiting = 0,   // for the fade-in to end
  EndingSpeedingUp = 1,
  EndingSlowingDown = 2,
  EndingResting = 3,
};

// Lifetime: the whole run; back to its start when the roll leaves, so each visit starts afresh.
struct EndingState {
  int EndingPhase = EndingWaiting;
  float EndingY = 768.0f;  // the picture's top edge
  float EndingSpeed = 0;   // pixels per frame
  int EndingRest = 0;      // frames rested at the current stop
};

extern EndingState Ending;

void EndingRollFrame();

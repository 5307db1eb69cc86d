// The logo intro: a cross-fade from the loading picture to the title, the swinging emblem with its
// rings, a hold and a fade-out, then the main menu. Return or Z skips it.
#pragma once

// Lifetime: the whole run (the intro plays once per run).
struct LogoState {
  int LogoPhase = 0;
  int LogoAlpha = 0;
  float LogoRingScale[5] = {};  // in phase 3 element 0 counts frames
  float LogoSwingClock = 0;     // degrees
  float LogoSwingAngle = 0;     // degrees
};

extern LogoState Logo;

void LogoIntroFrame();

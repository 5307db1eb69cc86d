/*
 * Draws the unknown-block marker, scaled about its centre. Half the side is 16 * scale rounded, at
 * least 2; at scale 1 that gives half 16, bar 2 and arm 12, so the cross is 24 pixels long and 4
 * pixels thick.
 */
#include "play/unknown_block.h"

#include <algorithm>

#include "platform/kit.h"

void DrawUnknownBlock(int centreX, int centreY, float scale) {
  const int half = std::max(2, static_cast<int>(16 * scale + 0.5f));
  const int bar = std::max(1, half / 8);
  const int arm = half - 2 * bar;
  const unsigned magenta = GfxColour(255, 0, 255), dark = GfxColour(40, 0, 40);
  GfxDrawBox(centreX - half, centreY - half, centreX + half, centreY + half, magenta, 1);
  GfxDrawBox(centreX - half, centreY - half, centreX + half, centreY + half, dark, 0);
  GfxDrawBox(centreX - bar, centreY - arm, centreX + bar, centreY + arm, dark, 1);
  GfxDrawBox(centreX - arm, centreY - bar, centreX + arm, centreY + bar, dark, 1);
}

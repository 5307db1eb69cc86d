// The game's characters, drawn from simple shapes: a girl shown from the chest up, with the
// cowlick the advisor talks about.
#pragma once

#include "canvas.h"

namespace gen {

struct CharacterLook {
  Rgba hair;
  Rgba eyes;
  Rgba dress;
  bool mouthOpen = false;
};

// Draws the character with the top of her head near (cx, top), `scale` 1 being about 360 px tall.
void DrawCharacter(Canvas& c, float cx, float top, float scale, const CharacterLook& look);

// The character as a framed portrait: a rounded frame (x0, y0)-(x1, y1) with a soft backdrop, the
// bust cut off by the frame's edge, so nothing of her reaches beyond it.
struct PortraitFrame {
  float x0, y0, x1, y1;
  Rgba backdropTop, backdropBottom;
};
void DrawFramedCharacter(Canvas& c, const PortraitFrame& frame, float cx, float top, float scale,
                         const CharacterLook& look);

}  // namespace gen

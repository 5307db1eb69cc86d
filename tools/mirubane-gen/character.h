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

}  // namespace gen

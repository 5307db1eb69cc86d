// The colours of the bullet pictures 0..9, shared by the bullets and the block icons that fire
// them, so a block shows the colour of its shots.
#pragma once

#include "canvas.h"

namespace gen {

inline Rgba BulletColour(int image) {
  static const Rgba kColours[10] = {
      Opaque(255, 70, 70),   Opaque(255, 150, 50),  Opaque(255, 230, 70), Opaque(110, 230, 90),
      Opaque(70, 220, 230),  Opaque(80, 130, 255),  Opaque(170, 100, 255), Opaque(255, 90, 220),
      Opaque(240, 240, 250), Opaque(255, 150, 190)};
  return kColours[((image % 10) + 10) % 10];
}

}  // namespace gen

// Text drawn into pictures with SDL2_ttf. Fonts are found through fontconfig: a Japanese gothic
// (IPAGothic where installed, else any font with the glyphs) and a bold Latin face for display
// lettering (falling back to the gothic).
#pragma once

#include <string>

#include "draw.h"

namespace gen {

enum class Face { Gothic, Latin };

struct TextStyle {
  Face face = Face::Gothic;
  int size = 16;
  bool bold = false;
  Paint fill = Rgba{255, 255, 255, 255};
  int outline = 0;  // outline width in pixels; 0 = none
  Rgba outlineColour{0, 0, 0, 255};
  int shadowOffset = 0;  // drop shadow down and right; 0 = none
  int shadowBlur = 0;
  Rgba shadowColour{0, 0, 0, 160};
  float scaleX = 1.0f;  // the rendered text stretched after rendering (outline included)
  float scaleY = 1.0f;
};

enum class Align { Left, Centre, Right };

// Finds the fonts and starts SDL2_ttf; throws with a clear message when no usable font exists.
void InitText();
void ShutdownText();

// Width of the rendered text (without outline or shadow), scale included.
int TextWidth(const std::string& utf8, const TextStyle& s);

// Box of the inked pixels of the text drawn at (0, 0) (scale included, outline excluded).
struct InkBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
InkBox TextInk(const std::string& utf8, const TextStyle& s);

// Draws the text so that its inked pixels are centred on (cx, cy).
void DrawTextInkCentred(Canvas& c, float cx, float cy, const std::string& utf8, const TextStyle& s);

// Draws one line with its top at y; x is the left edge, the centre or the right edge by align.
void DrawText(Canvas& c, float x, float y, const std::string& utf8, const TextStyle& s,
              Align align = Align::Left);

}  // namespace gen

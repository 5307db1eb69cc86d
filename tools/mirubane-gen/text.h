// Text drawn into pictures with SDL2_ttf. Fonts are found through fontconfig: a Japanese gothic
// (IPAGothic where installed, else any font with the glyphs), a bold Latin face for display
// lettering (falling back to the gothic) and Comfortaa, the rounded face of the English pictures.
#pragma once

#include <string>
#include <vector>

#include "draw.h"

namespace gen {

// Gothic: Japanese lettering; Latin: display words and digits; English: the English pictures'
// lettering (Comfortaa, bold or regular as the style asks).
enum class Face { Gothic, Latin, English };

// The language a worded picture is lettered in, and the face of its running text.
enum class Lang { Ja, En };
constexpr Face Script(Lang lang) { return lang == Lang::En ? Face::English : Face::Gothic; }
// The text of the picture's language.
inline const char* Say(Lang lang, const char* ja, const char* en) { return lang == Lang::En ? en : ja; }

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

// Throws when the text, outline included, is wider than the box it is laid out in, so that no
// caption of any language leaves its box or gets cut.
void CheckFits(const std::string& utf8, const TextStyle& s, float boxWidth);

// Whether any text drawn since the last reset had Japanese characters (kana, kanji, full-width
// forms): the generator checks that the English pictures have none and that every Japanese
// picture with words has an English variant.
void ForgetJapaneseDrawn();
bool JapaneseDrawn();

// Box of the inked pixels of the text drawn at (0, 0) (scale included, outline excluded).
struct InkBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
InkBox TextInk(const std::string& utf8, const TextStyle& s);

// A line of text lettered into a picture: its inked pixels' box in the picture.
struct Label {
  std::string text;  // UTF-8
  InkBox ink;
};
// The labels drawn since the last call, which forgets them (the game's tests measure each against
// what the game draws over it).
std::vector<Label> TakeLabels();

// Draws the text so that its inked pixels are centred on (cx, cy).
void DrawTextInkCentred(Canvas& c, float cx, float cy, const std::string& utf8, const TextStyle& s);

// Draws one line with its top at y; x is the left edge, the centre or the right edge by align.
void DrawText(Canvas& c, float x, float y, const std::string& utf8, const TextStyle& s,
              Align align = Align::Left);

}  // namespace gen

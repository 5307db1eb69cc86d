/*
 * Text is rendered with SDL2_ttf into alpha masks and stamped onto a canvas, using font files that
 * InitText picks through fontconfig, so InitText must run before any other call and ShutdownText
 * after the last. All state lives in g_text: the chosen font paths, a cache of opened fonts, a
 * flag for Japanese characters, and the labels drawn since the last TakeLabels. DrawText does the
 * main work. It renders the plain body, then optionally a blurred shadow and a wider outline rim.
 * It stamps shadow, rim and body in that order and records the body's inked box as a label.
 */
#include "text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace gen {

namespace {

// Characters every Japanese face must have, checked through fontconfig's charset.
constexpr const char* kJapaneseProbe = "ミルバーネエラー終了";

// The English face: its family name and the probe of letters it must cover.
constexpr const char* kEnglishFamily = "Comfortaa";
constexpr const char* kEnglishProbe = "AZaz09!?.,'()/:+-";

struct TextState {
  std::string gothicPath;
  std::string latinPath;
  std::string englishPath, englishBoldPath;
  // Outline width and bold are both set on the font object, so each combination needs its own
  // TTF_Font; every font stays open until ShutdownText.
  std::map<std::tuple<int, int, int, bool>, TTF_Font*> fonts;  // face, size, outline, bold
  bool japaneseDrawn = false;
  std::vector<Label> labels;  // drawn since TakeLabels
};
TextState g_text;

// Decodes UTF-8 by the lead byte: below 0x80 is one byte, 110xxxxx two, 1110xxxx three, anything
// else four. For example, E3 83 9F gives 0x3, then 0xC3, then 0x30DF. A sequence cut short at the
// end stops at the string's size, and then the outer loop ends.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
    out.push_back(cp);
    i += size_t(n);
  }
  return out;
}

// Counts CJK punctuation, kana and unified ideographs (3000 to 9FFF), compatibility ideographs
// (F900 to FAFF), and half- and full-width forms (FF00 to FFEF).
bool IsJapanese(char32_t cp) {
  return (cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// The file of the best font for `pattern` that covers every character of `probe` (and, when
// `family` is given, is of that family), or "".
std::string FindFont(const char* pattern, const char* probe, const char* family = nullptr) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (pat == nullptr) return "";
  FcCharSet* cs = FcCharSetCreate();
  for (char32_t cp : Decode(probe)) FcCharSetAddChar(cs, cp);
  FcPatternAddCharSet(pat, FC_CHARSET, cs);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  // FcFontMatch yields the nearest font even when it lacks the requested characters, so the match
  // is checked below for family, coverage and file before its path is taken.
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  std::string path;
  if (match != nullptr) {
    FcCharSet* have = nullptr;
    FcChar8* file = nullptr;
    FcChar8* matched = nullptr;
    const bool familyOk = family == nullptr ||
                          (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch &&
                           std::string(reinterpret_cast<const char*>(matched)) == family);
    if (familyOk && FcPatternGetCharSet(match, FC_CHARSET, 0, &have) == FcResultMatch &&
        FcCharSetIsSubset(cs, have) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // The string belongs to match, so it is copied here before match is destroyed.
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcCharSetDestroy(cs);
  FcPatternDestroy(pat);
  return path;
}

TTF_Font* FontFor(const TextStyle& s, int outline) {
  const auto key = std::make_tuple(int(s.face), s.size, outline, s.bold);
  auto it = g_text.fonts.find(key);
  if (it != g_text.fonts.end()) return it->second;
  // Bold Latin has its own file and English picks between two files; every other face uses the
  // gothic.
  const std::string& path = s.face == Face::Latin     ? g_text.latinPath
                           : s.face == Face::English ? (s.bold ? g_text.englishBoldPath : g_text.englishPath)
                                                     : g_text.gothicPath;
  TTF_Font* f = TTF_OpenFont(path.c_str(), s.size);
  if (f == nullptr) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (s.bold && s.face == Face::Gothic) TTF_SetFontStyle(f, TTF_STYLE_BOLD);  // no bold gothic file
  TTF_SetFontOutline(f, outline);
  g_text.fonts.emplace(key, f);
  return f;
}

Mask RenderUnscaled(const std::string& utf8, const TextStyle& s, int outline) {
  // Empty text gives a 0×0 mask without calling SDL2_ttf.
  if (utf8.empty()) return Mask(0, 0);
  SDL_Surface* surf = TTF_RenderUTF8_Blended(FontFor(s, outline), utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (surf == nullptr) throw std::runtime_error(std::string("cannot render text: ") + TTF_GetError());
  // Converting to RGBA32 fixes the byte order, so byte 3 of every four is alpha on any platform;
  // only that coverage goes into the mask.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surf);
  if (rgba == nullptr) throw std::runtime_error(std::string("cannot convert text: ") + SDL_GetError());
  Mask m(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + ptrdiff_t(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) m.At(x, y) = row[x * 4 + 3] / 255.0f;
  }
  SDL_FreeSurface(rgba);
  return m;
}

Mask Render(const std::string& utf8, const TextStyle& s, int outline) {
  Mask m = RenderUnscaled(utf8, s, outline);
  // At scale 1 the mask is returned as rendered, skipping the resample.
  if (s.scaleX == 1.0f && s.scaleY == 1.0f) return m;
  return Resampled(m, s.scaleX, s.scaleY);
}

InkBox InkOf(const Mask& m) {
  // The box starts inverted, with x0 at the width and x1 at 0, so the first pixel above 0.2 sets
  // it. A 10×4 mask inked only at (3,1) gives {3,1,4,2}, and one with no ink gives all zeros.
  InkBox b{m.width, m.height, 0, 0};
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      if (m.At(x, y) > 0.2f) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
    }
  }
  if (b.x1 <= b.x0) b = InkBox{};
  return b;
}

}  // namespace

void InitText() {
  if (!FcInit()) throw std::runtime_error("fontconfig could not be initialised");
  // IPAGothic is asked for first; failing that, any Japanese sans-serif font that still covers the
  // probe.
  g_text.gothicPath = FindFont("IPAGothic", kJapaneseProbe);
  if (g_text.gothicPath.empty()) g_text.gothicPath = FindFont("sans-serif:lang=ja", kJapaneseProbe);
  if (g_text.gothicPath.empty()) {
    throw std::runtime_error(
        "no font with Japanese glyphs was found through fontconfig; install a Japanese gothic font "
        "(for example the IPAGothic font package)");
  }
  // The Latin face only needs capitals and digits, and without it the gothic is used, so this step
  // never throws.
  g_text.latinPath = FindFont("DejaVu Sans:bold", "MIRUBANE0123456789");
  if (g_text.latinPath.empty()) g_text.latinPath = g_text.gothicPath;
  g_text.englishPath = FindFont("Comfortaa:regular", kEnglishProbe, kEnglishFamily);
  g_text.englishBoldPath = FindFont("Comfortaa:bold", kEnglishProbe, kEnglishFamily);
  if (g_text.englishPath.empty() || g_text.englishBoldPath.empty()) {
    throw std::runtime_error(
        "the Comfortaa font (regular and bold) of the English pictures was not found through "
        "fontconfig; install the Comfortaa font package");
  }
  // SDL2_ttf starts only after every font is found, so a missing font throws before anything needs
  // shutting down.
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
}

void ShutdownText() {
  // Fonts are closed before TTF_Quit, and the cache is emptied so no closed font is handed out
  // later.
  for (auto& [key, font] : g_text.fonts) TTF_CloseFont(font);
  g_text.fonts.clear();
  TTF_Quit();
}

int TextWidth(const std::string& utf8, const TextStyle& s) {
  int w = 0, h = 0;
  // Measured with the unoutlined font, and a measuring failure reads as width 0. The width is
  // scaled and rounded, so 101 px at scaleX 0.5 gives 51.
  if (TTF_SizeUTF8(FontFor(s, 0), utf8.c_str(), &w, &h) != 0) return 0;
  return int(std::lround(float(w) * s.scaleX));
}

void CheckFits(const std::string& utf8, const TextStyle& s, float boxWidth) {
  // The outline adds its width on both sides: 120 px with outline 2 is 124 px, which fails a 123
  // px box.
  const int width = TextWidth(utf8, s) + 2 * s.outline;
  if (float(width) > boxWidth) {
    throw std::runtime_error("the text \"" + utf8 + "\" is " + std::to_string(width) +
                             " px wide, more than its box of " + std::to_string(int(boxWidth)) + " px");
  }
}

void ForgetJapaneseDrawn() { g_text.japaneseDrawn = false; }
bool JapaneseDrawn() { return g_text.japaneseDrawn; }

void DrawText(Canvas& c, float x, float y, const std::string& utf8, const TextStyle& s, Align align) {
  // The flag only ever turns on here; ForgetJapaneseDrawn is what clears it.
  for (char32_t cp : Decode(utf8)) g_text.japaneseDrawn = g_text.japaneseDrawn || IsJapanese(cp);
  const Mask body = Render(utf8, s, 0);
  int left = int(x);
  // Centring truncates the float: x 100 and width 41 give 79.5, so left is 79.
  if (align == Align::Centre) left = int(x - body.width / 2.0f);
  if (align == Align::Right) left = int(x) - body.width;
  const int top = int(y);
  // Only across: a line's box reaches below and above its letters, which may rightly sit near the
  // top or bottom edge.
  if (left < 0 || left + body.width > c.width) {
    throw std::runtime_error("the text \"" + utf8 + "\" runs off the side of its " + std::to_string(c.width) +
                             " px wide picture");
  }
  // The shadow follows the outlined shape when there is one. Blurring pads it by twice the blur on
  // each side, so both the size difference and the pad are taken off to centre it under the body
  // before the offset moves it down and right.
  if (s.shadowOffset != 0 || s.shadowBlur != 0) {
    const Mask base = s.outline > 0 ? Render(utf8, s, s.outline) : body;
    const int pad = s.shadowBlur * 2;
    const Mask soft = Blurred(base, s.shadowBlur, pad);
    DrawMask(c, soft, left - (base.width - body.width) / 2 - pad + s.shadowOffset,
             top - (base.height - body.height) / 2 - pad + s.shadowOffset, s.shadowColour);
  }
  if (s.outline > 0) {
    // The rim mask is larger than the body by the outline on each side, so it is shifted back by
    // half the difference to surround the body.
    const Mask rim = Render(utf8, s, s.outline);
    DrawMask(c, rim, left - (rim.width - body.width) / 2, top - (rim.height - body.height) / 2,
             s.outlineColour);
  }
  // The body is stamped last so it covers the rim and the shadow.
  DrawMask(c, body, left, top, s.fill);
  const InkBox ink = InkOf(body);
  // Text with no pixel above the ink threshold leaves no label; the box is moved into canvas
  // coordinates.
  if (ink.x1 > ink.x0)
    g_text.labels.push_back({utf8, {left + ink.x0, top + ink.y0, left + ink.x1, top + ink.y1}});
}


// Renders with scale but without outline, at the origin.
InkBox TextInk(const std::string& utf8, const TextStyle& s) { return InkOf(Render(utf8, s, 0)); }

std::vector<Label> TakeLabels() {
  std::vector<Label> labels;
  // Swapping hands over the labels in drawing order and leaves the store empty for the next
  // picture.
  labels.swap(g_text.labels);
  return labels;
}

void DrawTextInkCentred(Canvas& c, float cx, float cy, const std::string& utf8, const TextStyle& s) {
  const InkBox b = TextInk(utf8, s);
  // The ink's centre is subtracted from the target point. Ink from x0 2 to x1 40 centres at 21, so
  // cx 100 draws left-aligned at 79.
  DrawText(c, cx - (b.x0 + b.x1) / 2.0f, cy - (b.y0 + b.y1) / 2.0f, utf8, s);
}

}  // namespace gen

// Text in the kit's default font: a 16-pixel Japanese gothic found through fontconfig, drawn with
// SDL2_ttf. With English chosen, texts of ASCII alone are drawn in a rounded Latin face of the same
// size instead (Comfortaa Bold, from the fonts-comfortaa package; the gothic when it is missing).
// Rendered strings are cached, since the same texts are drawn every frame; drawing a cached one
// allocates nothing.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "language/language.h"
#include "platform/background_loads.h"
#include "language/cp932.h"
#include "platform/kit.h"
#include "platform/platform_state.h"
#include "platform/render_backend.h"

namespace {

constexpr int kFontPixels = 16;
// Room for every text of a screen: the editor alone writes up to 300 kind numbers in two colours,
// which would empty a smaller cache on every frame.
constexpr size_t kCacheLimit = 1024;
constexpr size_t kTextBytes = 2048;  // the longest text drawn, in UTF-8; longer ones are cut

// A rendered string: pixels of its own on the software path, a texture on the accelerated one.
struct CachedText {
  Picture picture;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

void Release(CachedText& text) {
  if (text.texture) SDL_DestroyTexture(text.texture);
}

// The surface SDL_ttf made, kept in the form the back end draws.
bool Keep(SDL_Surface* surface, CachedText& text) {
  text.width = surface->w;
  text.height = surface->h;
  if (!SoftwarePath()) {
    text.texture = SDL_CreateTextureFromSurface(gVideo.renderer, surface);
    return text.texture != nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  Picture& p = text.picture;
  p.width = argb->w;
  p.height = argb->h;
  p.hasAlpha = true;
  const bool kept = p.memory.Allocate(static_cast<size_t>(p.width) * p.height * 4);
  for (int y = 0; kept && y < p.height; ++y)
    std::memcpy(p.pixels() + static_cast<size_t>(y) * p.width,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(p.width) * 4);
  SDL_FreeSurface(argb);
  return kept;
}

// Looks keys up by string_view, so that finding a cached text builds no string.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

enum FontFace { FaceGothic, FaceLatin, kFaces };
// fontconfig patterns; fontconfig falls back to the best match it has.
constexpr const char* kFacePatterns[kFaces] = {"IPAGothic:lang=ja", "Comfortaa:weight=bold"};

std::string FindFont(const char* name) {
  std::string path;
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  if (!pattern) return path;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

TTF_Font* OpenFace(FontFace face) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  std::string path = FindFont(kFacePatterns[face]);
  return path.empty() ? nullptr : TTF_OpenFont(path.c_str(), kFontPixels);
}

// Opens the faces the chosen language draws with on a background worker (fontconfig's set-up and
// the fonts' tables take milliseconds that would otherwise stall the pass of the first text).
// The fonts stay the job's until the main thread takes them.
class FontJob : public LoadJob {
 public:
  explicit FontJob(bool latin) : wanted_{true, latin} {}
  ~FontJob() override {
    for (TTF_Font* font : fonts_)
      if (font) TTF_CloseFont(font);
  }
  void Run() override {
    for (int face = 0; face < kFaces; ++face)
      if (wanted_[face]) fonts_[face] = OpenFace(static_cast<FontFace>(face));
  }
  bool wanted_[kFaces];
  TTF_Font* fonts_[kFaces] = {};
};

// Lifetime: from the first text draw (or the first background load) to PlatformShutdown.
struct TextState {
  bool tried[kFaces] = {};
  TTF_Font* fonts[kFaces] = {};
  FontJob* opening = nullptr;  // queued, not taken yet; the load queue owns it
  // key: face byte + colour bytes + UTF-8 text
  std::unordered_map<std::string, CachedText, KeyHash, std::equal_to<>> cache;
};
TextState gText;

// Takes the faces the background job opened, waiting for it if it has not run yet.
void TakeOpenedFonts() {
  FontJob* job = gText.opening;
  gText.opening = nullptr;
  BackgroundLoadsWait(job);
  for (int face = 0; face < kFaces; ++face) {
    if (!job->wanted_[face]) continue;
    gText.tried[face] = true;
    gText.fonts[face] = job->fonts_[face];
    job->fonts_[face] = nullptr;
  }
}

TTF_Font* Font(FontFace face) {
  if (gText.opening) TakeOpenedFonts();
  if (gText.tried[face]) return gText.fonts[face];
  gText.tried[face] = true;
  gText.fonts[face] = OpenFace(face);
  return gText.fonts[face];
}

// The Latin face for an English text of ASCII alone, else the gothic; the gothic too when the
// Latin face cannot be opened.
FontFace FaceFor(const char* utf8, size_t length) {
  if (!EnglishChosen()) return FaceGothic;
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(utf8[i]) >= 0x80) return FaceGothic;
  return Font(FaceLatin) ? FaceLatin : FaceGothic;
}

const CachedText* Render(const char* utf8, size_t length, unsigned colour) {
  const char face = static_cast<char>(FaceFor(utf8, length));
  char keyBytes[1 + sizeof colour + kTextBytes];
  keyBytes[0] = face;
  std::memcpy(keyBytes + 1, &colour, sizeof colour);
  std::memcpy(keyBytes + 1 + sizeof colour, utf8, length);
  const std::string_view key(keyBytes, 1 + sizeof colour + length);
  auto found = gText.cache.find(key);
  if (found != gText.cache.end()) return &found->second;
  TTF_Font* font = Font(static_cast<FontFace>(face));
  if (!font || length == 0) return nullptr;
  SDL_Color c = {static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                 static_cast<Uint8>(colour), 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8, c);
  if (!surface) return nullptr;
  CachedText text;
  const bool kept = Keep(surface, text);
  SDL_FreeSurface(surface);
  if (!kept) return nullptr;
  if (gText.cache.size() >= kCacheLimit) {
    for (auto& entry : gText.cache) Release(entry.second);
    gText.cache.clear();
  }
  return &gText.cache.emplace(std::string(key), std::move(text)).first->second;
}

}  // namespace

// The edge colour is accepted for the kit's signature; the default font has no edge.
int GfxDrawText(int x, int y, const char* text, unsigned colour, unsigned) {
  if (!text) return -1;
  char utf8[kTextBytes];
  const size_t length = Cp932ToUtf8(text, utf8, sizeof utf8);
  HostTraceText(utf8, x, y);
  if (RasterOff()) return 0;
  const DrawBlend blend = BlendOfDraw(true, 1);
  if (blend.alpha <= 0) return 0;
  const CachedText* rendered = Render(utf8, length, colour);
  if (!rendered) return length == 0 ? 0 : -1;
  Model3DFlush();
  if (SoftwarePath()) {
    CanvasCopy(gVideo.canvas, rendered->picture, {0, 0, rendered->width, rendered->height}, x, y,
               Blend{true, true, blend.alpha});
    return 0;
  }
  SDL_SetTextureBlendMode(rendered->texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(rendered->texture, static_cast<Uint8>(blend.alpha));
  SDL_Rect dst = {x, y, rendered->width, rendered->height};
  return SDL_RenderCopy(gVideo.renderer, rendered->texture, nullptr, &dst);
}

int GfxTextWidth(const char* text) {
  if (!text) return -1;
  char utf8[kTextBytes];
  const size_t length = Cp932ToUtf8(text, utf8, sizeof utf8);
  TTF_Font* font = Font(FaceFor(utf8, length));
  int width = 0, height = 0;
  if (!font || TTF_SizeUTF8(font, utf8, &width, &height) != 0) return -1;
  return width;
}

int GfxDrawTextF(int x, int y, unsigned colour, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return GfxDrawText(x, y, buffer, colour, 0);
}

void TextOpenFontsInBackground() {
  if (HostNoDraw() || gText.opening || gText.tried[FaceGothic]) return;
  gText.opening = new FontJob(EnglishChosen());
  BackgroundLoadsQueue(gText.opening);
}

// After BackgroundLoadsReset, which freed a font job not taken with the fonts it opened.
void TextShutdown() {
  for (auto& entry : gText.cache) Release(entry.second);
  for (TTF_Font* font : gText.fonts)
    if (font) TTF_CloseFont(font);
  if (TTF_WasInit()) TTF_Quit();
  gText = TextState{};
}

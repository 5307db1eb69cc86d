// Pictures: loading through the file layer (at once, or on the background worker), sprite sheets
// as tiles of one picture, and every 2D draw on either back end. Opaque pictures draw without
// blending unless an opacity is set; per-pixel alpha is honoured only when the transparency flag
// asks for it.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "language/language.h"
#include "platform/asset_path.h"
#include "platform/background_loads.h"
#include "platform/file_layer.h"
#include "platform/image_decode.h"
#include "platform/kit.h"
#include "platform/platform_state.h"
#include "platform/render_backend.h"
#include "platform/soft_triangles.h"

namespace {

// Reads and decodes the picture the game asked for as `asked`: `english` first when it is not ""
// (its variant in the chosen language), else or when that cannot be read, `asked` itself. `file`
// tells which was read.
bool ReadPictureFor(const std::string& asked, const std::string& english, std::string& file,
                    Picture& picture) {
  std::vector<uint8_t> bytes;
  for (const std::string* path : {&english, &asked}) {
    file = *path;
    if (!file.empty() && FileReadAll(file.c_str(), bytes) &&
        DecodePicture(bytes.data(), bytes.size(), picture))
      return true;
  }
  return false;
}

// The English variant of `asked` when English is chosen and the variant is there (in the folder
// or the pack alike); "" otherwise.
std::string EnglishFileFor(const std::string& asked) {
  if (!EnglishChosen()) return "";
  std::string english = EnglishPicturePath(asked);
  if (english.empty()) return english;
  const int handle = FileOpen(english.c_str());
  if (handle < 0) return "";
  FileClose(handle);
  return english;
}

// A picture read and decoded on the worker (the language's variant chosen when it was queued).
class PictureJob : public LoadJob {
 public:
  PictureJob(std::string asked, std::string english)
      : asked_(std::move(asked)), english_(std::move(english)) {}
  void Run() override { ok_ = ReadPictureFor(asked_, english_, file_, picture_); }
  bool ok_ = false;
  std::string file_;
  Picture picture_;

 private:
  std::string asked_, english_;
};

// How the images of a picture are cut from it, checked once its size is known.
struct Cut {
  int firstImage = -1, count = 0;
  bool whole = true;  // one image of the whole picture; else tiles with their rectangles set
};

struct Texture {
  Picture picture;                 // the software path's pixels (the other path keeps the size)
  SDL_Texture* gpu = nullptr;      // the accelerated path's
  int width = 0, height = 0;
  bool hasAlpha = false;
  PictureJob* pending = nullptr;   // a background load not taken yet
  Cut cut;
  std::string asked;  // the path the game asked for (the Japanese picture)
  std::string file;   // the path read: `asked`, or its English variant
};

struct Image {
  int texture = -1;
  SDL_Rect src = {0, 0, 0, 0};
  std::string name;
};

// Lifetime: from the first load to PlatformShutdown; handles stay valid until then. Textures are
// a deque so that a texture stays in place while others are added.
struct ImageTable {
  std::deque<Texture> textures;
  std::vector<Image> images;
  bool background = false;  // AssetLoadsInBackground
  // GfxDrawImageFile's picture, kept for the GfxLoadImage of the same file that usually follows:
  // the path asked for, the file read and its pixels.
  std::string lastFilePath, lastFileRead;
  Picture lastFilePicture;
};
ImageTable gImages;

constexpr float kRadiansToDegrees = 57.29577951308232f;

SDL_Texture* Upload(const Picture& picture) {
  SDL_Texture* texture = SDL_CreateTexture(
      gVideo.renderer, picture.hasAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
      SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  if (!texture) return nullptr;
  if (!picture.Packed()) {
    SDL_UpdateTexture(texture, nullptr, picture.pixels(), picture.width * 4);
    return texture;
  }
  std::vector<uint32_t> row(static_cast<size_t>(picture.width));
  for (int y = 0; y < picture.height; ++y) {
    int begin, end;
    const uint32_t* stored = picture.Row(y, begin, end);
    std::fill(row.begin(), row.end(), 0u);
    std::copy(stored + begin, stored + end, row.begin() + begin);
    SDL_Rect line = {0, y, picture.width, 1};
    SDL_UpdateTexture(texture, &line, row.data(), picture.width * 4);
  }
  return texture;
}

// Gives a decoded picture to its texture: uploaded on the accelerated path (the pixels then
// go), kept on the software path, only measured when nothing is ever rasterised.
bool Install(Texture& t, Picture&& picture) {
  t.width = picture.width;
  t.height = picture.height;
  t.hasAlpha = picture.hasAlpha;
  if (HostNoDraw()) return true;
  if (!SoftwarePath()) {
    t.gpu = Upload(picture);
    return t.gpu != nullptr;
  }
  t.picture = std::move(picture);
  return true;
}

// Sets the rectangles of the images cut from `t` now that its size is known: tiles outside the
// picture, and every tile after the first such one, draw nothing, as do all the images of a
// picture that failed.
void CheckCut(Texture& t, bool loaded) {
  bool outside = !loaded;
  for (int i = 0; i < t.cut.count; ++i) {
    Image& image = gImages.images[static_cast<size_t>(t.cut.firstImage + i)];
    if (t.cut.whole) image.src = {0, 0, t.width, t.height};
    outside = outside || image.src.x + image.src.w > t.width || image.src.y + image.src.h > t.height;
    if (outside) image.texture = -1;
  }
}

// Takes a background load's picture, waiting for the worker if it must.
void TakePending(Texture& t) {
  PictureJob* job = t.pending;
  t.pending = nullptr;
  BackgroundLoadsWait(job);
  const bool loaded = job->Done() && job->ok_ && Install(t, std::move(job->picture_));
  t.file = job->file_;
  job->picture_ = Picture{};
  CheckCut(t, loaded);
}

// Reads and decodes the picture for `t.asked` now, or adopts the one GfxDrawImageFile just
// showed.
bool LoadNow(Texture& t, Picture& picture) {
  if (!gImages.lastFilePath.empty() && gImages.lastFilePath == t.asked) {
    picture = std::move(gImages.lastFilePicture);
    t.file = gImages.lastFileRead;
    gImages.lastFilePath.clear();
    return true;
  }
  return ReadPictureFor(t.asked, EnglishFileFor(t.asked), t.file, picture);
}

// A new texture for `path`, loaded at once or queued for the worker; -1 when a load at once
// fails. Its images are added by the caller and recorded in its cut.
int StartTexture(const char* path) {
  if (!path) return -1;
  Texture t;
  t.asked = path;
  const bool adopt = !gImages.lastFilePath.empty() && gImages.lastFilePath == path;
  if (gImages.background && !adopt) {
    t.pending = new PictureJob(t.asked, EnglishFileFor(t.asked));
    BackgroundLoadsQueue(t.pending);
  } else {
    Picture picture;
    if (!LoadNow(t, picture) || !Install(t, std::move(picture))) return -1;
  }
  gImages.textures.push_back(std::move(t));
  return static_cast<int>(gImages.textures.size()) - 1;
}

int AddImage(int texture, SDL_Rect src) {
  Image image;
  image.texture = texture;
  image.src = src;
  gImages.images.push_back(image);
  Cut& cut = gImages.textures[static_cast<size_t>(texture)].cut;
  if (cut.count == 0) cut.firstImage = static_cast<int>(gImages.images.size()) - 1;
  ++cut.count;
  return static_cast<int>(gImages.images.size()) - 1;
}

// The image of a handle, its picture taken from the worker first if it is still pending.
const Image* FindImage(int handle) {
  if (handle < 0 || handle >= static_cast<int>(gImages.images.size())) return nullptr;
  const Image& image = gImages.images[static_cast<size_t>(handle)];
  if (image.texture >= 0) {
    Texture& t = gImages.textures[static_cast<size_t>(image.texture)];
    if (t.pending) TakePending(t);
  }
  return &image;
}

// Integer pixel positions as SDL's software renderer takes them (truncated toward zero); false
// for a position no canvas could show.
bool ToPixel(float v, int& out) {
  if (!(v > -1e8f && v < 1e8f)) return false;
  out = static_cast<int>(v);
  return true;
}

Blend SoftBlend(bool hasAlpha, DrawBlend blend) {
  Blend b;
  b.on = blend.on;
  b.pixelAlpha = blend.on && hasAlpha;
  b.alpha = blend.alpha;
  return b;
}

// Sets an accelerated texture's blend for one draw.
void PrepareGpu(Texture& texture, DrawBlend blend) {
  SDL_SetTextureBlendMode(texture.gpu, blend.on ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture.gpu, static_cast<Uint8>(blend.alpha));
}

// Common path of every picture draw: trace, flush pending models, find the texture and the
// blend. Null when nothing is to be rasterised.
Texture* BeginDraw(int handle, const Image** image, DrawBlend* blend, float x, float y,
                   float scale, float angle, int transparent) {
  const Image* found = FindImage(handle);
  if (!found || found->texture < 0) return nullptr;
  HostTraceDraw(handle, x, y, scale, angle);
  if (RasterOff()) return nullptr;
  Texture& texture = gImages.textures[static_cast<size_t>(found->texture)];
  *blend = BlendOfDraw(texture.hasAlpha, transparent);
  if (blend->alpha <= 0) return nullptr;
  Model3DFlush();
  if (!SoftwarePath()) PrepareGpu(texture, *blend);
  *image = found;
  return &texture;
}

PixelRect Rect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

int DrawRotated(float x, float y, float pivotX, float pivotY, double scale, double angle,
                int handle, int transparent, int mirror, bool pivotGiven) {
  const Image* image = nullptr;
  DrawBlend blend;
  Texture* texture = BeginDraw(handle, &image, &blend, x, y, static_cast<float>(scale),
                               static_cast<float>(angle), transparent);
  if (!texture) return FindImage(handle) ? 0 : -1;
  float s = static_cast<float>(scale);
  float w = image->src.w * s, h = image->src.h * s;
  float px = pivotGiven ? pivotX * s : w / 2, py = pivotGiven ? pivotY * s : h / 2;
  const double degrees = angle * kRadiansToDegrees;
  // A scale, an angle or a place that is not a finite number (or too large for one) shows
  // nothing, on either path.
  if (!std::isfinite(scale) || !std::isfinite(degrees) || !std::isfinite(w) ||
      !std::isfinite(h) || !std::isfinite(x - px) || !std::isfinite(y - py))
    return 0;
  const bool plain = angle == 0.0 && !mirror;
  if (!SoftwarePath()) {
    SDL_FRect dst = {x - px, y - py, w, h};
    SDL_FPoint centre = {px, py};
    if (plain) return SDL_RenderCopyF(gVideo.renderer, texture->gpu, &image->src, &dst);
    return SDL_RenderCopyExF(gVideo.renderer, texture->gpu, &image->src, &dst, degrees, &centre,
                             mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  PixelRect dst;
  if (!ToPixel(x - px, dst.x) || !ToPixel(y - py, dst.y) || !ToPixel(w, dst.w) ||
      !ToPixel(h, dst.h))
    return 0;
  const Blend b = SoftBlend(texture->hasAlpha, blend);
  if (plain)
    CanvasCopyScaled(gVideo.canvas, texture->picture, Rect(image->src), dst, b);
  else
    CanvasCopyTurned(gVideo.canvas, texture->picture, Rect(image->src), dst, degrees, px, py,
                     mirror != 0, b);
  return 0;
}

// True when the four corners, clockwise from the top left, form an upright rectangle.
bool Upright(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return y1 == y2 && x2 == x3 && y3 == y4 && x4 == x1 && x2 > x1 && y3 > y2;
}

}  // namespace

DrawBlend BlendOfDraw(bool hasAlpha, int transparent) {
  const int alpha = gVideo.blendMode == 1 ? gVideo.blendAlpha : 255;
  return {alpha < 255 || (transparent && hasAlpha), alpha};
}

const char* ImageFileOf(int handle) {
  const Image* image = FindImage(handle);
  if (!image || image->texture < 0) return "";
  return gImages.textures[static_cast<size_t>(image->texture)].file.c_str();
}

void GfxReloadForLanguage() {
  // The loads still running chose their file in the language before.
  AssetWaitForLoads();
  std::vector<bool> shown(gImages.textures.size(), false);
  for (const Image& image : gImages.images)
    if (image.texture >= 0) shown[static_cast<size_t>(image.texture)] = true;
  for (size_t i = 0; i < gImages.textures.size(); ++i) {
    Texture& t = gImages.textures[i];
    if (!shown[i]) continue;  // released, or failed to load
    const std::string english = EnglishFileFor(t.asked);
    if (t.file == (english.empty() ? t.asked : english)) continue;
    Texture fresh;
    fresh.asked = t.asked;
    fresh.cut = t.cut;
    Picture picture;
    if (!ReadPictureFor(t.asked, english, fresh.file, picture) ||
        !Install(fresh, std::move(picture)))
      continue;
    // Whole pictures take the new size; tiles keep their rectangles.
    for (Image& image : gImages.images)
      if (image.texture == static_cast<int>(i) && image.src.x == 0 && image.src.y == 0 &&
          image.src.w == t.width && image.src.h == t.height)
        image.src = SDL_Rect{0, 0, fresh.width, fresh.height};
    if (t.gpu) SDL_DestroyTexture(t.gpu);
    t = std::move(fresh);
  }
}

const char* ImageNameOf(int handle) {
  const Image* image = FindImage(handle);
  return image ? image->name.c_str() : "";
}

void GfxSetImageName(int handle, const char* name) {
  if (handle >= 0 && handle < static_cast<int>(gImages.images.size()) && name)
    gImages.images[static_cast<size_t>(handle)].name = name;
}

void AssetLoadsInBackground(int on) {
  gImages.background = on != 0;
  SoundLoadsInBackground(on != 0);
  if (on) TextOpenFontsInBackground();
}

void AssetWaitForLoads() {
  BackgroundLoadsWaitAll();
  for (Texture& t : gImages.textures)
    if (t.pending) TakePending(t);
  SoundWaitForLoads();
}

int GfxImageLoaded(int handle) {
  const Image* image = FindImage(handle);
  return image && image->texture >= 0 ? 1 : 0;
}

int GfxLoadImage(const char* path, int) {
  int texture = StartTexture(path);
  if (texture < 0) return -1;
  const Texture& t = gImages.textures[static_cast<size_t>(texture)];
  return AddImage(texture, SDL_Rect{0, 0, t.width, t.height});
}

int GfxReplaceImage(int handle, const char* path) {
  if (!FindImage(handle)) return -1;
  const int texture = StartTexture(path);
  if (texture < 0) return -1;
  Image& image = gImages.images[static_cast<size_t>(handle)];
  const int old = image.texture;
  Texture& t = gImages.textures[static_cast<size_t>(texture)];
  image.texture = texture;
  image.src = SDL_Rect{0, 0, t.width, t.height};
  t.cut = Cut{handle, 1, true};  // a pending picture sets the rectangle when it arrives
  // The old picture goes unless another handle shows part of it (the tiles of a sheet).
  if (old < 0) return 0;
  for (const Image& other : gImages.images)
    if (other.texture == old) return 0;
  Texture& released = gImages.textures[static_cast<size_t>(old)];
  if (released.gpu) SDL_DestroyTexture(released.gpu);
  released.gpu = nullptr;
  released.picture = Picture{};
  return 0;
}

int GfxLoadTiles(const char* path, int count, int across, int down, int tileWidth, int tileHeight,
                 int* handles, int) {
  if (!handles || count <= 0) return -1;
  std::fill(handles, handles + count, -1);
  if (across <= 0 || down <= 0 || tileWidth <= 0 || tileHeight <= 0) return -1;
  int texture = StartTexture(path);
  if (texture < 0) return -1;
  Texture& t = gImages.textures[static_cast<size_t>(texture)];
  t.cut.whole = false;
  for (int i = 0; i < count && i < across * down; ++i) {
    SDL_Rect src = {(i % across) * tileWidth, (i / across) * tileHeight, tileWidth, tileHeight};
    // A tile outside the picture ends the sheet (a pending picture is checked when it arrives).
    if (!t.pending && (src.x + src.w > t.width || src.y + src.h > t.height)) break;
    handles[i] = AddImage(texture, src);
  }
  return 0;
}

int GfxDrawImageFile(int x, int y, const char* path, int transparent) {
  if (!path) return -1;
  Picture picture;
  std::string file;
  if (!ReadPictureFor(path, EnglishFileFor(path), file, picture)) return -1;
  const DrawBlend blend = BlendOfDraw(picture.hasAlpha, transparent);
  if (!RasterOff() && blend.alpha > 0) {
    Model3DFlush();
    if (SoftwarePath()) {
      CanvasCopy(gVideo.canvas, picture, {0, 0, picture.width, picture.height}, x, y,
                 SoftBlend(picture.hasAlpha, blend));
    } else if (SDL_Texture* texture = Upload(picture)) {
      SDL_SetTextureBlendMode(texture, blend.on ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(blend.alpha));
      SDL_Rect dst = {x, y, picture.width, picture.height};
      SDL_RenderCopy(gVideo.renderer, texture, nullptr, &dst);
      SDL_DestroyTexture(texture);
    }
  }
  gImages.lastFilePath = path;
  gImages.lastFileRead = std::move(file);
  gImages.lastFilePicture = std::move(picture);
  return 0;
}

int GfxDrawImage(int x, int y, int handle, int transparent) {
  return GfxDrawImageF(static_cast<float>(x), static_cast<float>(y), handle, transparent);
}

int GfxDrawImageF(float x, float y, int handle, int transparent) {
  const Image* image = nullptr;
  DrawBlend blend;
  Texture* texture = BeginDraw(handle, &image, &blend, x, y, 1.0f, 0.0f, transparent);
  if (!texture) return FindImage(handle) ? 0 : -1;
  if (!SoftwarePath()) {
    SDL_FRect dst = {x, y, static_cast<float>(image->src.w), static_cast<float>(image->src.h)};
    return SDL_RenderCopyF(gVideo.renderer, texture->gpu, &image->src, &dst);
  }
  int px, py;
  if (ToPixel(x, px) && ToPixel(y, py))
    CanvasCopy(gVideo.canvas, texture->picture, Rect(image->src), px, py,
               SoftBlend(texture->hasAlpha, blend));
  return 0;
}

int GfxDrawImageMirrored(int x, int y, int handle, int transparent) {
  const Image* image = FindImage(handle);
  if (!image) return -1;
  return DrawRotated(x + image->src.w / 2.0f, y + image->src.h / 2.0f, 0, 0, 1.0, 0.0, handle,
                     transparent, 1, false);
}

int GfxDrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent,
                        int mirror) {
  return DrawRotated(static_cast<float>(x), static_cast<float>(y), 0, 0, scale, angle, handle,
                     transparent, mirror, false);
}

int GfxDrawImageRotatedF(float x, float y, double scale, double angle, int handle,
                         int transparent, int mirror) {
  return DrawRotated(x, y, 0, 0, scale, angle, handle, transparent, mirror, false);
}

int GfxDrawImageRotatedPivot(float x, float y, float pivotX, float pivotY, double scale,
                             double angle, int handle, int transparent, int mirror) {
  return DrawRotated(x, y, pivotX, pivotY, scale, angle, handle, transparent, mirror, true);
}

int GfxDrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                     int transparent) {
  const Image* image = nullptr;
  DrawBlend blend;
  Texture* texture = BeginDraw(handle, &image, &blend, static_cast<float>(x1),
                               static_cast<float>(y1), 1.0f, 0.0f, transparent);
  if (!texture) return FindImage(handle) ? 0 : -1;
  // SDL draws a picture stretched onto an upright rectangle as a scaled copy.
  if (SoftwarePath() && Upright(x1, y1, x2, y2, x3, y3, x4, y4)) {
    CanvasCopyScaled(gVideo.canvas, texture->picture, Rect(image->src),
                     {x1, y1, x2 - x1, y3 - y1}, SoftBlend(texture->hasAlpha, blend));
    return 0;
  }
  const Uint8 a = static_cast<Uint8>(blend.alpha);
  auto corner = [a](int x, int y, float u, float v) {
    return Vertex2D{static_cast<float>(x), static_cast<float>(y), 255, 255, 255, a, u, v};
  };
  const Vertex2D quad[6] = {corner(x1, y1, 0, 0), corner(x2, y2, 1, 0), corner(x3, y3, 1, 1),
                            corner(x1, y1, 0, 0), corner(x3, y3, 1, 1), corner(x4, y4, 0, 1)};
  if (SoftwarePath())
    CanvasTriangles(gVideo.canvas, quad, 6, &texture->picture, Rect(image->src));
  else
    SubmitGeometry(texture->gpu, quad, 6, &image->src, texture->width, texture->height);
  return 0;
}

// Model textures: whole pictures, shared by every model that names the same file.
int RenderLoadTexture(const char* path) { return GfxLoadImage(path, 0); }

void RenderTriangles(int handle, const Vertex2D* vertices, int count) {
  if (RasterOff()) return;
  const Image* image = FindImage(handle);
  Texture* t = image && image->texture >= 0
                   ? &gImages.textures[static_cast<size_t>(image->texture)]
                   : nullptr;
  if (SoftwarePath()) {
    CanvasTriangles(gVideo.canvas, vertices, count, t ? &t->picture : nullptr,
                    t ? Rect(image->src) : PixelRect{});
    return;
  }
  if (!t) {
    SubmitGeometry(nullptr, vertices, count, nullptr, 0, 0);
    return;
  }
  SDL_SetTextureBlendMode(t->gpu, t->hasAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(t->gpu, 255);
  SubmitGeometry(t->gpu, vertices, count, &image->src, t->width, t->height);
}

int GfxDrawBox(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
  if (RasterOff()) return 0;
  if (gVideo.blendMode == 1 && gVideo.blendAlpha <= 0) return 0;
  Model3DFlush();
  const int a = gVideo.blendMode == 1 ? gVideo.blendAlpha : 255;
  SDL_Rect r = {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  if (SoftwarePath()) {
    const uint32_t rgb = colour & 0xFFFFFFu;
    if (filled) {
      CanvasFill(gVideo.canvas, Rect(r), rgb, a);
    } else if (r.w > 0 && r.h > 0) {
      CanvasFill(gVideo.canvas, {r.x, r.y, r.w, 1}, rgb, a);
      if (r.h > 1) CanvasFill(gVideo.canvas, {r.x, r.y + r.h - 1, r.w, 1}, rgb, a);
      CanvasFill(gVideo.canvas, {r.x, r.y + 1, 1, r.h - 2}, rgb, a);
      if (r.w > 1) CanvasFill(gVideo.canvas, {r.x + r.w - 1, r.y + 1, 1, r.h - 2}, rgb, a);
    }
    return 0;
  }
  SDL_SetRenderDrawBlendMode(gVideo.renderer, a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(gVideo.renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF,
                         colour & 0xFF, static_cast<Uint8>(a));
  return filled ? SDL_RenderFillRect(gVideo.renderer, &r) : SDL_RenderDrawRect(gVideo.renderer, &r);
}

int GfxSetClip(int x1, int y1, int x2, int y2) {
  x1 = std::clamp(x1, 0, kScreenWidth);
  x2 = std::clamp(x2, 0, kScreenWidth);
  y1 = std::clamp(y1, 0, kScreenHeight);
  y2 = std::clamp(y2, 0, kScreenHeight);
  gVideo.clip = {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
  if (!RasterOff()) Model3DFlush();
  if (SoftwarePath()) {
    gVideo.canvas.clip = Rect(gVideo.clip);
    return 0;
  }
  // Kept while passes skip drawing, so that the next drawn pass is cut as the game asked.
  return gVideo.renderer ? SDL_RenderSetClipRect(gVideo.renderer, &gVideo.clip) : 0;
}

int GfxSetBlend(int mode, int param) {
  gVideo.blendMode = mode == 1 ? 1 : 0;
  gVideo.blendAlpha = mode == 1 ? std::clamp(param, 0, 255) : 255;
  return 0;
}

unsigned GfxColour(int r, int g, int b) {
  return (static_cast<unsigned>(std::clamp(r, 0, 255)) << 16) |
         (static_cast<unsigned>(std::clamp(g, 0, 255)) << 8) |
         static_cast<unsigned>(std::clamp(b, 0, 255));
}

void ImagesShutdown() {
  for (Texture& t : gImages.textures)
    if (t.gpu) SDL_DestroyTexture(t.gpu);
  gImages = ImageTable{};
}

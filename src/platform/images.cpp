// Pictures: loading through the file layer, sprite sheets as tiles of one texture, and every 2D
// draw. Opaque pictures get textures without an alpha channel, which the software renderer copies
// fastest; per-pixel alpha is honoured only when the transparency flag asks for it.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "language/language.h"
#include "platform/asset_path.h"
#include "platform/file_layer.h"
#include "platform/image_decode.h"
#include "platform/kit.h"
#include "platform/platform_state.h"
#include "platform/render_backend.h"

namespace {

struct Texture {
  SDL_Texture* texture = nullptr;  // null when nothing is rasterised
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::string asked;  // the path the game asked for (the Japanese picture)
  std::string file;   // the path read: `asked`, or its English variant
};

struct Image {
  int texture = -1;
  SDL_Rect src = {0, 0, 0, 0};
  std::string name;
};

// Lifetime: from the first load to PlatformShutdown; handles stay valid until then.
struct ImageTable {
  std::vector<Texture> textures;
  std::vector<Image> images;
};
ImageTable gImages;

constexpr float kRadiansToDegrees = 57.29577951308232f;

// The picture's pixels as a texture of the renderer; null when nothing is rasterised (no
// renderer, or headless without drawing). False when the renderer refuses it.
bool MakeTexture(const DecodedImage& picture, SDL_Texture** made) {
  *made = nullptr;
  if (!gVideo.renderer || HostNoDraw()) return true;
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!rgba) return false;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(
      rgba, picture.hasAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(rgba);
  if (!converted) return false;
  *made = SDL_CreateTextureFromSurface(gVideo.renderer, converted);
  SDL_FreeSurface(converted);
  return *made != nullptr;
}

bool ReadPicture(const std::string& file, DecodedImage& picture) {
  std::vector<uint8_t> bytes;
  return FileReadAll(file.c_str(), bytes) && DecodeImage(bytes.data(), bytes.size(), picture);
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

// Reads the picture for `asked` in the chosen language: its English variant when there is one
// that decodes, else the picture itself. `file` tells which was read.
bool ReadPictureFor(const std::string& asked, std::string& file, DecodedImage& picture) {
  file = EnglishFileFor(asked);
  if (!file.empty() && ReadPicture(file, picture)) return true;
  file = asked;
  return ReadPicture(asked, picture);
}

int LoadTexture(const char* path) {
  if (!path) return -1;
  Texture t;
  t.asked = path;
  DecodedImage picture;
  if (!ReadPictureFor(t.asked, t.file, picture) || !MakeTexture(picture, &t.texture)) return -1;
  t.width = picture.width;
  t.height = picture.height;
  t.hasAlpha = picture.hasAlpha;
  gImages.textures.push_back(std::move(t));
  return static_cast<int>(gImages.textures.size()) - 1;
}

int AddImage(int texture, SDL_Rect src) {
  Image image;
  image.texture = texture;
  image.src = src;
  gImages.images.push_back(image);
  return static_cast<int>(gImages.images.size()) - 1;
}

const Image* FindImage(int handle) {
  if (handle < 0 || handle >= static_cast<int>(gImages.images.size())) return nullptr;
  return &gImages.images[static_cast<size_t>(handle)];
}

// Sets the texture's blend for one draw; false when the draw would be invisible.
bool PrepareDraw(Texture& texture, int transparent) {
  if (gVideo.blendMode == 1 && gVideo.blendAlpha <= 0) return false;
  if (!texture.texture) return true;
  Uint8 alpha = gVideo.blendMode == 1 ? static_cast<Uint8>(gVideo.blendAlpha) : 255;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (alpha < 255 || (transparent && texture.hasAlpha)) mode = SDL_BLENDMODE_BLEND;
  SDL_SetTextureBlendMode(texture.texture, mode);
  SDL_SetTextureAlphaMod(texture.texture, alpha);
  return true;
}

// Common path of every picture draw: trace, flush pending models, find and prepare the texture.
Texture* BeginDraw(int handle, const Image** image, float x, float y, float scale, float angle,
                   int transparent) {
  const Image* found = FindImage(handle);
  if (!found || found->texture < 0) return nullptr;
  HostTraceDraw(handle, x, y, scale, angle);
  if (DrawingOff()) return nullptr;
  Model3DFlush();
  Texture& texture = gImages.textures[static_cast<size_t>(found->texture)];
  if (!texture.texture || !PrepareDraw(texture, transparent)) return nullptr;
  *image = found;
  return &texture;
}

int DrawRotated(float x, float y, float pivotX, float pivotY, double scale, double angle,
                int handle, int transparent, int mirror, bool pivotGiven) {
  const Image* image = nullptr;
  Texture* texture = BeginDraw(handle, &image, x, y, static_cast<float>(scale),
                               static_cast<float>(angle), transparent);
  if (!texture) return FindImage(handle) ? 0 : -1;
  float s = static_cast<float>(scale);
  float w = image->src.w * s, h = image->src.h * s;
  float px = pivotGiven ? pivotX * s : w / 2, py = pivotGiven ? pivotY * s : h / 2;
  SDL_FRect dst = {x - px, y - py, w, h};
  SDL_FPoint centre = {px, py};
  SDL_RendererFlip flip = mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  if (angle == 0.0 && !mirror)
    return SDL_RenderCopyF(gVideo.renderer, texture->texture, &image->src, &dst);
  return SDL_RenderCopyExF(gVideo.renderer, texture->texture, &image->src, &dst,
                           angle * kRadiansToDegrees, &centre, flip);
}

}  // namespace

const char* ImageFileOf(int handle) {
  const Image* image = FindImage(handle);
  if (!image || image->texture < 0) return "";
  return gImages.textures[static_cast<size_t>(image->texture)].file.c_str();
}

void GfxReloadForLanguage() {
  for (size_t i = 0; i < gImages.textures.size(); ++i) {
    Texture& t = gImages.textures[i];
    const std::string english = EnglishFileFor(t.asked);
    if (t.file == (english.empty() ? t.asked : english)) continue;
    std::string file;
    DecodedImage picture;
    SDL_Texture* made = nullptr;
    if (!ReadPictureFor(t.asked, file, picture) || !MakeTexture(picture, &made)) continue;
    // Whole pictures take the new size; tiles keep their rectangles.
    for (Image& image : gImages.images)
      if (image.texture == static_cast<int>(i) && image.src.x == 0 && image.src.y == 0 &&
          image.src.w == t.width && image.src.h == t.height)
        image.src = SDL_Rect{0, 0, picture.width, picture.height};
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = made;
    t.width = picture.width;
    t.height = picture.height;
    t.hasAlpha = picture.hasAlpha;
    t.file = file;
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

int GfxLoadImage(const char* path, int) {
  int texture = LoadTexture(path);
  if (texture < 0) return -1;
  const Texture& t = gImages.textures[static_cast<size_t>(texture)];
  return AddImage(texture, SDL_Rect{0, 0, t.width, t.height});
}

int GfxReplaceImage(int handle, const char* path) {
  if (!FindImage(handle)) return -1;
  const int texture = LoadTexture(path);
  if (texture < 0) return -1;
  Image& image = gImages.images[static_cast<size_t>(handle)];
  const int old = image.texture;
  const Texture& t = gImages.textures[static_cast<size_t>(texture)];
  image.texture = texture;
  image.src = SDL_Rect{0, 0, t.width, t.height};
  // The old picture goes unless another handle shows part of it (the tiles of a sheet).
  for (const Image& other : gImages.images)
    if (other.texture == old) return 0;
  Texture& released = gImages.textures[static_cast<size_t>(old)];
  if (released.texture) SDL_DestroyTexture(released.texture);
  released.texture = nullptr;
  return 0;
}

int GfxLoadTiles(const char* path, int count, int across, int down, int tileWidth, int tileHeight,
                 int* handles, int) {
  if (!handles || count <= 0) return -1;
  std::fill(handles, handles + count, -1);
  if (across <= 0 || down <= 0 || tileWidth <= 0 || tileHeight <= 0) return -1;
  int texture = LoadTexture(path);
  if (texture < 0) return -1;
  const Texture& t = gImages.textures[static_cast<size_t>(texture)];
  for (int i = 0; i < count && i < across * down; ++i) {
    SDL_Rect src = {(i % across) * tileWidth, (i / across) * tileHeight, tileWidth, tileHeight};
    if (src.x + src.w > t.width || src.y + src.h > t.height) break;  // tile outside the picture
    handles[i] = AddImage(texture, src);
  }
  return 0;
}

int GfxDrawImageFile(int x, int y, const char* path, int transparent) {
  int texture = LoadTexture(path);
  if (texture < 0) return -1;
  Texture& t = gImages.textures[static_cast<size_t>(texture)];
  if (t.texture && PrepareDraw(t, transparent)) {
    Model3DFlush();
    SDL_Rect dst = {x, y, t.width, t.height};
    SDL_RenderCopy(gVideo.renderer, t.texture, nullptr, &dst);
  }
  // The picture is not kept: drop the texture just made.
  if (t.texture) SDL_DestroyTexture(t.texture);
  gImages.textures.pop_back();
  return 0;
}

int GfxDrawImage(int x, int y, int handle, int transparent) {
  return GfxDrawImageF(static_cast<float>(x), static_cast<float>(y), handle, transparent);
}

int GfxDrawImageF(float x, float y, int handle, int transparent) {
  const Image* image = nullptr;
  Texture* texture = BeginDraw(handle, &image, x, y, 1.0f, 0.0f, transparent);
  if (!texture) return FindImage(handle) ? 0 : -1;
  SDL_FRect dst = {x, y, static_cast<float>(image->src.w), static_cast<float>(image->src.h)};
  return SDL_RenderCopyF(gVideo.renderer, texture->texture, &image->src, &dst);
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
  Texture* texture = BeginDraw(handle, &image, static_cast<float>(x1), static_cast<float>(y1),
                               1.0f, 0.0f, transparent);
  if (!texture) return FindImage(handle) ? 0 : -1;
  Uint8 a = gVideo.blendMode == 1 ? static_cast<Uint8>(gVideo.blendAlpha) : 255;
  auto corner = [a](int x, int y, float u, float v) {
    return Vertex2D{static_cast<float>(x), static_cast<float>(y), 255, 255, 255, a, u, v};
  };
  const Vertex2D quad[6] = {corner(x1, y1, 0, 0), corner(x2, y2, 1, 0), corner(x3, y3, 1, 1),
                            corner(x1, y1, 0, 0), corner(x3, y3, 1, 1), corner(x4, y4, 0, 1)};
  SubmitGeometry(texture->texture, quad, 6, &image->src, texture->width, texture->height);
  return 0;
}

// Model textures: whole pictures, shared by every model that names the same file.
int RenderLoadTexture(const char* path) { return GfxLoadImage(path, 0); }

void RenderTriangles(int handle, const Vertex2D* vertices, int count) {
  if (DrawingOff() || !gVideo.renderer) return;
  const Image* image = FindImage(handle);
  if (!image || image->texture < 0) {
    SubmitGeometry(nullptr, vertices, count, nullptr, 0, 0);
    return;
  }
  Texture& t = gImages.textures[static_cast<size_t>(image->texture)];
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, t.hasAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(t.texture, 255);
  }
  SubmitGeometry(t.texture, vertices, count, &image->src, t.width, t.height);
}

int GfxDrawBox(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
  if (DrawingOff() || !gVideo.renderer) return 0;
  if (gVideo.blendMode == 1 && gVideo.blendAlpha <= 0) return 0;
  Model3DFlush();
  Uint8 a = gVideo.blendMode == 1 ? static_cast<Uint8>(gVideo.blendAlpha) : 255;
  SDL_SetRenderDrawBlendMode(gVideo.renderer, a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(gVideo.renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF,
                         colour & 0xFF, a);
  SDL_Rect r = {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  return filled ? SDL_RenderFillRect(gVideo.renderer, &r) : SDL_RenderDrawRect(gVideo.renderer, &r);
}

int GfxSetClip(int x1, int y1, int x2, int y2) {
  x1 = std::clamp(x1, 0, kScreenWidth);
  x2 = std::clamp(x2, 0, kScreenWidth);
  y1 = std::clamp(y1, 0, kScreenHeight);
  y2 = std::clamp(y2, 0, kScreenHeight);
  gVideo.clip = {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
  if (!gVideo.renderer || DrawingOff()) return 0;
  Model3DFlush();
  return SDL_RenderSetClipRect(gVideo.renderer, &gVideo.clip);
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
    if (t.texture) SDL_DestroyTexture(t.texture);
  gImages = ImageTable{};
}

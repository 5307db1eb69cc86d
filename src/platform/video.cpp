// Window, renderer and frame operations. The game always draws into a 1024 x 768 back buffer: a
// target texture in a window (copied letterboxed onto the window at presentation), an off-screen
// surface headless.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/file_replace.h"
#include "data/little_endian.h"
#include "platform/file_layer.h"
#include "platform/image_decode.h"
#include "platform/kit.h"
#include "platform/platform_state.h"
#include "platform/render_backend.h"

VideoState gVideo;

namespace {

// Lifetime: from PlatformInit to PlatformShutdown.
struct WindowState {
  SDL_Texture* backBuffer = nullptr;  // window only
  bool sdlStarted = false;
  std::vector<SDL_Vertex> geometry;   // reused by RenderTriangles
};
WindowState gWindow;

constexpr char kIconPath[] = "image/icon.png";

void SetWindowIcon() {
  std::vector<uint8_t> bytes;
  DecodedImage icon;
  if (!FileReadAll(kIconPath, bytes) || !DecodeImage(bytes.data(), bytes.size(), icon)) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(gVideo.window, surface);
  SDL_FreeSurface(surface);
}

// The letterboxed rectangle of the window that shows the 1024 x 768 picture.
SDL_Rect PresentRect() {
  int w = kScreenWidth, h = kScreenHeight;
  SDL_GetRendererOutputSize(gVideo.renderer, &w, &h);
  double scale = std::min(static_cast<double>(w) / kScreenWidth,
                          static_cast<double>(h) / kScreenHeight);
  SDL_Rect r;
  r.w = static_cast<int>(kScreenWidth * scale);
  r.h = static_cast<int>(kScreenHeight * scale);
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

// With no display to reach, SDL starts a video driver that shows nothing ("offscreen"), and the
// game would run on unseen for ever. Such a driver counts only when SDL_VIDEODRIVER names it.
bool ReachedADisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  bool invisible =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  return !invisible || (asked && *asked);
}

void ReportNoDisplay(const char* why) {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::fprintf(stderr, "no display: %s (DISPLAY %s, WAYLAND_DISPLAY %s)\n", why,
               x && *x ? x : "unset", wayland && *wayland ? wayland : "unset");
}

int InitWindow() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0 &&
      SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    ReportNoDisplay(SDL_GetError());
    return -1;
  }
  gWindow.sdlStarted = true;
  if (!ReachedADisplay()) {
    ReportNoDisplay("neither an X server nor a Wayland compositor could be reached");
    return -1;
  }
  Uint32 flags = SDL_WINDOW_SHOWN;
  int w = static_cast<int>(kScreenWidth * gVideo.windowScale + 0.5f);
  int h = static_cast<int>(kScreenHeight * gVideo.windowScale + 0.5f);
  if (!gVideo.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  gVideo.window = SDL_CreateWindow(gVideo.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!gVideo.window) return -1;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  gVideo.renderer = SDL_CreateRenderer(gVideo.window, -1, SDL_RENDERER_ACCELERATED);
  if (!gVideo.renderer) gVideo.renderer = SDL_CreateRenderer(gVideo.window, -1, 0);
  if (!gVideo.renderer) return -1;
  gWindow.backBuffer = SDL_CreateTexture(gVideo.renderer, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
  if (!gWindow.backBuffer) return -1;
  SDL_SetRenderTarget(gVideo.renderer, gWindow.backBuffer);
  SetWindowIcon();
  return 0;
}

// Releases the window, the renderer and SDL, whatever of them was made.
void CloseVideo() {
  if (gWindow.backBuffer) SDL_DestroyTexture(gWindow.backBuffer);
  if (gVideo.renderer) SDL_DestroyRenderer(gVideo.renderer);
  if (gVideo.offscreen) SDL_FreeSurface(gVideo.offscreen);
  if (gVideo.window) SDL_DestroyWindow(gVideo.window);
  if (gWindow.sdlStarted) SDL_Quit();
  gWindow = WindowState{};
  gVideo = VideoState{};
}

int InitHeadless() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_AUDIO) != 0) SDL_Init(0);
  gWindow.sdlStarted = true;
  gVideo.offscreen =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (!gVideo.offscreen) return -1;
  gVideo.renderer = SDL_CreateSoftwareRenderer(gVideo.offscreen);
  return gVideo.renderer ? 0 : -1;
}

}  // namespace

void GfxSetMode(int, int, int, int) {}  // the picture is always 1024 x 768
void GfxSetWindowed(int windowed) { gVideo.windowed = windowed != 0; }
void GfxSetWindowScale(float x, float) {
  if (x > 0.05f && x <= 4.0f) gVideo.windowScale = x;
}
void SetWindowTitle(const char* title) {
  gVideo.title = Cp932ToUtf8(title);
  if (gVideo.window) SDL_SetWindowTitle(gVideo.window, gVideo.title.c_str());
}
void SetKitLogEnabled(int) {}  // the kit keeps no log
void SetWindowIconId(int) {}   // the icon is the picture image/icon.png
void SetArchiveExtension(const char* extension) { FileSetArchiveExtension(extension); }

int PlatformInit() {
  if (HostQuitSignal()) return -1;  // asked to quit before the window opened (a box was open)
  int result = HostIsHeadless() ? InitHeadless() : InitWindow();
  if (result != 0) {
    CloseVideo();  // the program ends without PlatformShutdown
    return -1;
  }
  SDL_SetRenderDrawBlendMode(gVideo.renderer, SDL_BLENDMODE_BLEND);
  AudioInit();
  InputInit();
  return 0;
}

void GfxSkipDrawing(int skip) { gVideo.skipDrawing = skip != 0; }

int GfxSetDrawTarget(int target) { return target == -2 && gVideo.renderer ? 0 : -1; }

void GfxSetClearColour(int r, int g, int b) {
  gVideo.clearColour = {static_cast<Uint8>(std::clamp(r, 0, 255)),
                        static_cast<Uint8>(std::clamp(g, 0, 255)),
                        static_cast<Uint8>(std::clamp(b, 0, 255)), 255};
}

int PumpMessages() {
  if (HostQuitSignal()) return 1;
  if (HostIsHeadless()) {
    HostAdvanceClock(25);  // a headless pass lasts exactly the frame budget
    int limit = HostGetOptions().maxFrames;
    if (HostTakeEndRequest()) return 1;
    return limit >= 0 && HostFrameIndex() + 1 >= limit ? 1 : 0;
  }
  SDL_Event event;
  int quit = 0;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quit = 1;
    InputHandleEvent(event);
  }
  return quit;
}

int GfxClear() {
  HostBeginPass();
  if (!gVideo.renderer) return -1;
  if (DrawingOff()) return 0;
  const SDL_Color& c = gVideo.clearColour;
  SDL_SetRenderDrawColor(gVideo.renderer, c.r, c.g, c.b, 255);
  return SDL_RenderClear(gVideo.renderer) == 0 ? 0 : -1;
}

void GfxPresent() {
  Model3DFlush();
  if (HostIsHeadless() || !gVideo.renderer) return;
  SDL_SetRenderTarget(gVideo.renderer, nullptr);
  SDL_SetRenderDrawColor(gVideo.renderer, 0, 0, 0, 255);
  SDL_RenderClear(gVideo.renderer);
  SDL_Rect dst = PresentRect();
  SDL_RenderCopy(gVideo.renderer, gWindow.backBuffer, nullptr, &dst);
  SDL_RenderPresent(gVideo.renderer);
  SDL_SetRenderTarget(gVideo.renderer, gWindow.backBuffer);
  SDL_RenderSetClipRect(gVideo.renderer, &gVideo.clip);
}

void PlatformShutdown() {
  HostFlushFrame();
  if (!HostBackBufferPathAtShutdown().empty() && gVideo.renderer)
    HostSaveBackBuffer(HostBackBufferPathAtShutdown().c_str());
  Model3DShutdown();
  TextShutdown();
  ImagesShutdown();
  if (!MusicIsPlaying()) HostSetMusicPlaying("");  // what the dump reports as playing at the end
  AudioShutdown();
  CloseVideo();
}

// Maps a window position to game coordinates through the letterbox.
void WindowToGame(int wx, int wy, int* gx, int* gy) {
  int x = wx, y = wy;
  if (gVideo.window && gVideo.renderer) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(gVideo.window, &ww, &wh);
    SDL_GetRendererOutputSize(gVideo.renderer, &ow, &oh);
    // Window and output sizes differ on high-density displays.
    double px = ww > 0 ? static_cast<double>(ow) / ww : 1.0;
    double py = wh > 0 ? static_cast<double>(oh) / wh : 1.0;
    SDL_Rect r = PresentRect();
    if (r.w > 0 && r.h > 0) {
      x = static_cast<int>((wx * px - r.x) * kScreenWidth / r.w);
      y = static_cast<int>((wy * py - r.y) * kScreenHeight / r.h);
    }
  }
  *gx = std::clamp(x, 0, kScreenWidth - 1);
  *gy = std::clamp(y, 0, kScreenHeight - 1);
}

constexpr int kBmpHeaderBytes = 54;

// Reads a rectangle of the back buffer as 24-bit BGR rows, bottom row first (BMP order), into
// `rows` after its first `offset` bytes, which are zeroed.
static bool ReadBackBufferBgr(std::vector<uint8_t>& rows, size_t offset, int x1, int y1, int w,
                              int h) {
  Model3DFlush();
  SDL_RenderFlush(gVideo.renderer);
  std::vector<uint8_t> argb(static_cast<size_t>(w) * h * 4);
  SDL_Rect r = {x1, y1, w, h};
  if (SDL_RenderReadPixels(gVideo.renderer, &r, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0)
    return false;
  int stride = (w * 3 + 3) & ~3;
  rows.assign(offset + static_cast<size_t>(stride) * h, 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = argb.data() + static_cast<size_t>(h - 1 - y) * w * 4;
    uint8_t* dst = rows.data() + offset + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      dst[x * 3 + 0] = src[x * 4 + 0];  // ARGB8888 in memory on little-endian: B G R A
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  return true;
}

int GfxSaveScreen(int x1, int y1, int x2, int y2, const char* path, int type, int, int, int) {
  if (!gVideo.renderer || !path || type != 0) return -1;
  x1 = std::clamp(x1, 0, kScreenWidth);
  x2 = std::clamp(x2, 0, kScreenWidth);
  y1 = std::clamp(y1, 0, kScreenHeight);
  y2 = std::clamp(y2, 0, kScreenHeight);
  int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return -1;
  // The file: the 54 bytes of the headers, then the pixel rows read in behind them.
  std::vector<uint8_t> file;
  if (!ReadBackBufferBgr(file, kBmpHeaderBytes, x1, y1, w, h)) return -1;
  uint8_t* header = file.data();
  const int32_t pixelBytes = static_cast<int32_t>(file.size()) - kBmpHeaderBytes;
  header[0] = 'B';
  header[1] = 'M';
  WriteLe32(header + 2, static_cast<int32_t>(file.size()));
  WriteLe32(header + 10, kBmpHeaderBytes);
  WriteLe32(header + 14, 40);
  WriteLe32(header + 18, w);
  WriteLe32(header + 22, h);
  header[26] = 1;   // planes
  header[28] = 24;  // bits per pixel
  WriteLe32(header + 34, pixelBytes);
  WriteLe32(header + 38, 2835);  // 72 dpi
  WriteLe32(header + 42, 2835);
  return ReplaceFile(path, file.data(), file.size()) ? 0 : -1;
}

bool HostSaveBackBuffer(const char* path) {
  return GfxSaveScreen(0, 0, kScreenWidth, kScreenHeight, path, 0, 80, 1, -1) == 0;
}

void SubmitGeometry(SDL_Texture* texture, const Vertex2D* vertices, int count, const SDL_Rect* src,
                    int textureW, int textureH) {
  if (count <= 0 || DrawingOff()) return;
  gWindow.geometry.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Vertex2D& v = vertices[i];
    SDL_Vertex& o = gWindow.geometry[static_cast<size_t>(i)];
    o.position = {v.x, v.y};
    o.color = {v.r, v.g, v.b, v.a};
    if (src && textureW > 0 && textureH > 0)
      o.tex_coord = {(src->x + v.u * src->w) / textureW, (src->y + v.v * src->h) / textureH};
    else
      o.tex_coord = {v.u, v.v};
  }
  SDL_RenderGeometry(gVideo.renderer, texture, gWindow.geometry.data(), count, nullptr, 0);
}

// Window, renderer and frame operations. The game always draws into a 1024 x 768 back buffer:
// headless and on the software path a canvas of the kit's own (platform/soft_canvas.h), copied
// into the window's surface at presentation (no GL involved); on the accelerated path a target
// texture of SDL's renderer, copied letterboxed onto the window at presentation. The run's screen
// device (devices.h) is the desktop's window, which chooses its path when it opens, or the
// off-screen canvas of a headless run, which is shown nowhere and whose passes are counted in
// virtual time.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/file_replace.h"
#include "data/little_endian.h"
#include "platform/background_loads.h"
#include "platform/devices.h"
#include "platform/file_layer.h"
#include "platform/image_decode.h"
#include "platform/kit.h"
#include "platform/platform_state.h"
#include "platform/render_backend.h"

VideoState gVideo;

namespace {

// Lifetime: from PlatformInit to PlatformShutdown.
struct WindowState {
  SDL_Texture* backBuffer = nullptr;        // accelerated path
  SDL_Surface* canvasSurface = nullptr;     // software path: the canvas as SDL sees it
  bool sdlStarted = false;
  std::vector<SDL_Vertex> geometry;  // reused by SubmitGeometry
};
WindowState gWindow;

constexpr char kIconPath[] = "image/icon.png";

void SetWindowIcon() {
  std::vector<uint8_t> bytes;
  Picture icon;
  if (!FileReadAll(kIconPath, bytes) ||
      !DecodePicture(bytes.data(), bytes.size(), icon, PictureRows::Whole))
    return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.pixels(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(gVideo.window, surface);
  SDL_FreeSurface(surface);
}

// The window's size in pixels: what the picture is letterboxed into. (The renderer's output
// size would be the back buffer's while it is the render target.)
void WindowPixels(int& w, int& h) {
  w = kScreenWidth;
  h = kScreenHeight;
  if (gVideo.window) SDL_GetWindowSizeInPixels(gVideo.window, &w, &h);
}

// The letterboxed rectangle of a w x h output that shows the 1024 x 768 picture.
SDL_Rect PresentRect(int w, int h) {
  double scale = std::min(static_cast<double>(w) / kScreenWidth,
                          static_cast<double>(h) / kScreenHeight);
  SDL_Rect r;
  r.w = static_cast<int>(kScreenWidth * scale);
  r.h = static_cast<int>(kScreenHeight * scale);
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

// The window's size when it is not full screen.
void WindowedSize(int* w, int* h) {
  if (gVideo.freeWindow) {
    *w = gVideo.freeWidth;
    *h = gVideo.freeHeight;
  } else {
    *w = static_cast<int>(kScreenWidth * gVideo.windowScale + 0.5f);
    *h = static_cast<int>(kScreenHeight * gVideo.windowScale + 0.5f);
  }
}

// Puts the open window in the mode asked for: full screen on the desktop's resolution, or a
// window of its fixed or free size.
void ApplyWindowMode() {
  if (!gVideo.window) return;
  if (!gVideo.windowed) {
    SDL_SetWindowFullscreen(gVideo.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(gVideo.window, 0);
  SDL_SetWindowResizable(gVideo.window, gVideo.freeWindow ? SDL_TRUE : SDL_FALSE);
  int w = 0, h = 0;
  WindowedSize(&w, &h);
  SDL_SetWindowSize(gVideo.window, w, h);
}

// The software back end's back buffer.
bool MakeCanvas() {
  if (!gVideo.canvasMemory.Allocate(size_t{kScreenWidth} * kScreenHeight * 4)) return false;
  Canvas& c = gVideo.canvas;
  c.pixels = reinterpret_cast<uint32_t*>(gVideo.canvasMemory.data());
  c.width = kScreenWidth;
  c.height = kScreenHeight;
  c.pitch = kScreenWidth;
  c.clip = {0, 0, kScreenWidth, kScreenHeight};
  CanvasClear(c, 0);
  return true;
}

// SDL's accelerated renderer, unless it turns out to be GL running in software.
bool StartAcceleratedRenderer(bool keepSoftwareGl) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  gVideo.renderer = SDL_CreateRenderer(gVideo.window, -1, SDL_RENDERER_ACCELERATED);
  if (!gVideo.renderer) return false;
  if (!keepSoftwareGl && IsSoftwareGlName(GlRendererName(gVideo.renderer))) {
    SDL_DestroyRenderer(gVideo.renderer);
    gVideo.renderer = nullptr;
    return false;
  }
  gWindow.backBuffer = SDL_CreateTexture(gVideo.renderer, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
  if (!gWindow.backBuffer) return false;
  SDL_SetRenderTarget(gVideo.renderer, gWindow.backBuffer);
  SDL_SetRenderDrawBlendMode(gVideo.renderer, SDL_BLENDMODE_BLEND);
  gVideo.path = RenderPath::Accelerated;
  return true;
}

// The window's own surface, presented without GL.
bool StartSoftwarePresentation() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!MakeCanvas()) return false;
  gWindow.canvasSurface =
      SDL_CreateRGBSurfaceWithFormatFrom(gVideo.canvas.pixels, kScreenWidth, kScreenHeight, 32,
                                         kScreenWidth * 4, SDL_PIXELFORMAT_RGB888);
  gVideo.path = RenderPath::Software;
  return gWindow.canvasSurface && SDL_GetWindowSurface(gVideo.window);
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

int OpenWindow() {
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
  int w = 0, h = 0;
  WindowedSize(&w, &h);
  if (gVideo.freeWindow) flags |= SDL_WINDOW_RESIZABLE;
  if (!gVideo.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  gVideo.window = SDL_CreateWindow(gVideo.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!gVideo.window) return -1;
  const int setting =
      EffectiveRendererSetting(gVideo.rendererSetting, std::getenv("MIRUBANE_RENDERER"));
  const bool tryAccelerated = setting == RendererAccelerated ||
                              (setting == RendererAuto && !GlLooksSoftware(gVideo.window));
  if (!(tryAccelerated && StartAcceleratedRenderer(setting == RendererAccelerated)) &&
      !StartSoftwarePresentation())
    return -1;
  SetWindowIcon();
  return 0;
}

// Releases the window, the renderer and SDL, whatever of them was made.
void CloseVideo() {
  if (gWindow.backBuffer) SDL_DestroyTexture(gWindow.backBuffer);
  if (gWindow.canvasSurface) SDL_FreeSurface(gWindow.canvasSurface);
  if (gVideo.renderer) SDL_DestroyRenderer(gVideo.renderer);
  if (gVideo.window) SDL_DestroyWindow(gVideo.window);
  if (gWindow.sdlStarted) SDL_Quit();
  gWindow = WindowState{};
  gVideo = VideoState{};
}

// The headless back buffer: the canvas alone, with SDL started for the sound decoders (and a
// script's virtual pad).
int OpenOffscreen() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_AUDIO) != 0) SDL_Init(0);
  gWindow.sdlStarted = true;
  gVideo.path = RenderPath::Software;
  return MakeCanvas() ? 0 : -1;
}

void PresentSoftware() {
  SDL_Surface* surface = SDL_GetWindowSurface(gVideo.window);
  if (!surface) return;
  SDL_Rect dst = PresentRect(surface->w, surface->h);
  if (dst.w == kScreenWidth && dst.h == kScreenHeight && surface->w == kScreenWidth &&
      surface->h == kScreenHeight) {
    SDL_BlitSurface(gWindow.canvasSurface, nullptr, surface, nullptr);
  } else {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (surface->format->format == gWindow.canvasSurface->format->format)
      SDL_SoftStretchLinear(gWindow.canvasSurface, nullptr, surface, &dst);
    else
      SDL_BlitScaled(gWindow.canvasSurface, nullptr, surface, &dst);
  }
  SDL_UpdateWindowSurface(gVideo.window);
}

void PresentAccelerated() {
  SDL_SetRenderTarget(gVideo.renderer, nullptr);
  SDL_SetRenderDrawColor(gVideo.renderer, 0, 0, 0, 255);
  SDL_RenderClear(gVideo.renderer);
  int w, h;
  WindowPixels(w, h);
  SDL_Rect dst = PresentRect(w, h);
  SDL_RenderCopy(gVideo.renderer, gWindow.backBuffer, nullptr, &dst);
  SDL_RenderPresent(gVideo.renderer);
  SDL_SetRenderTarget(gVideo.renderer, gWindow.backBuffer);
  SDL_RenderSetClipRect(gVideo.renderer, &gVideo.clip);
}

void PresentWindow() {
  if (SoftwarePath())
    PresentSoftware();
  else
    PresentAccelerated();
}

// Keeps the size of a free window as the player drags it (not the desktop's, while full screen).
void VideoHandleEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (gVideo.freeWindow && gVideo.windowed &&
          !(SDL_GetWindowFlags(gVideo.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        gVideo.freeWidth = event.window.data1;
        gVideo.freeHeight = event.window.data2;
      }
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      AudioPauseAll(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      AudioPauseAll(false);
      break;
    default:
      break;
  }
}

int PumpWindowEvents() {
  SDL_Event event;
  int quit = 0;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quit = 1;
    VideoHandleEvent(event);
    InputHandleEvent(event);
  }
  return quit;
}

// A headless pass lasts the frame budget; the run ends after --frames passes or when asked to.
int EndOffscreenPass() {
  HostAdvanceClock(HostGetOptions().passMs);
  if (HostTakeEndRequest()) return 1;
  const int limit = HostGetOptions().maxFrames;
  return limit >= 0 && HostFrameIndex() + 1 >= limit ? 1 : 0;
}

void ShowWindowCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace

const ScreenDevice kWindowScreen = {OpenWindow, PumpWindowEvents, [] {}, PresentWindow,
                                    ShowWindowCursor};
// Nothing to show, and no cursor; each pass begins with the script's events.
const ScreenDevice kOffscreenScreen = {OpenOffscreen, EndOffscreenPass, HostBeginPass, [] {},
                                       [](bool) {}};

bool RasterOff() { return !gVideo.ready || HostNoDraw() || gVideo.skipDrawing; }

void GfxSetMode(int, int, int, int) {}  // the picture is always 1024 x 768
void GfxSetWindowed(int windowed) {
  gVideo.windowed = windowed != 0;
  ApplyWindowMode();
}
void GfxSetWindowScale(float x, float) {
  if (!(x > 0.05f && x <= 4.0f)) return;
  gVideo.windowScale = x;
  gVideo.freeWindow = false;
  ApplyWindowMode();
}
void GfxSetWindowFree(int width, int height) {
  gVideo.freeWindow = true;
  gVideo.freeWidth = std::clamp(width, 1, 16384);
  gVideo.freeHeight = std::clamp(height, 1, 16384);
  ApplyWindowMode();
}
void GfxGetWindowSize(int* width, int* height) {
  int w = 0, h = 0;
  WindowedSize(&w, &h);
  if (width) *width = w;
  if (height) *height = h;
}
void GfxSetRenderer(int setting) {
  if (setting >= RendererAuto && setting <= RendererAccelerated) gVideo.rendererSetting = setting;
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
  if (Devices().screen->open() != 0) {
    CloseVideo();  // the program ends without PlatformShutdown
    return -1;
  }
  gVideo.ready = true;
  AudioInit();
  InputInit();
  return 0;
}

int GfxSetDrawTarget(int target) { return target == -2 && gVideo.ready ? 0 : -1; }

void GfxSetClearColour(int r, int g, int b) {
  gVideo.clearColour = {static_cast<Uint8>(std::clamp(r, 0, 255)),
                        static_cast<Uint8>(std::clamp(g, 0, 255)),
                        static_cast<Uint8>(std::clamp(b, 0, 255)), 255};
}

void GfxSkipDrawing(int skip) { gVideo.skipDrawing = skip != 0; }
int GfxDrawingActive() { return !RasterOff() || HostTracing() ? 1 : 0; }

int PumpMessages() {
  if (HostQuitSignal()) return 1;
  return Devices().screen->pumpEvents();
}

int GfxClear() {
  Devices().screen->beginPass();
  HostMarkDrawingSkipped(gVideo.skipDrawing);
  if (!gVideo.ready) return -1;
  if (RasterOff()) return 0;
  const SDL_Color& c = gVideo.clearColour;
  if (SoftwarePath()) {
    CanvasClear(gVideo.canvas, (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
    return 0;
  }
  SDL_SetRenderDrawColor(gVideo.renderer, c.r, c.g, c.b, 255);
  return SDL_RenderClear(gVideo.renderer) == 0 ? 0 : -1;
}

void GfxPresent() {
  Model3DFlush();
  if (!RasterOff()) Devices().screen->present();
}

void PlatformShutdown() {
  HostFlushFrame();
  HostKeepKitSettings();
  if (!HostBackBufferPathAtShutdown().empty() && gVideo.ready)
    HostSaveBackBuffer(HostBackBufferPathAtShutdown().c_str());
  BackgroundLoadsReset();  // the loads still running are dropped
  Model3DShutdown();
  TextShutdown();
  ImagesShutdown();
  if (!MusicIsPlaying()) HostSetMusicPlaying("");  // what the dump reports as playing at the end
  AudioShutdown();
  InputShutdown();
  CloseVideo();
}

// Maps a window position to game coordinates through the letterbox.
void WindowToGame(int wx, int wy, int* gx, int* gy) {
  int x = wx, y = wy;
  if (gVideo.window) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(gVideo.window, &ww, &wh);
    WindowPixels(ow, oh);
    // Window and output sizes differ on high-density displays.
    double px = ww > 0 ? static_cast<double>(ow) / ww : 1.0;
    double py = wh > 0 ? static_cast<double>(oh) / wh : 1.0;
    SDL_Rect r = PresentRect(ow, oh);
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
  std::vector<uint32_t> xrgb(static_cast<size_t>(w) * h);
  if (SoftwarePath()) {
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = gVideo.canvas.pixels + static_cast<size_t>(y1 + y) * gVideo.canvas.pitch;
      std::copy(row + x1, row + x1 + w, xrgb.begin() + static_cast<ptrdiff_t>(y) * w);
    }
  } else {
    SDL_RenderFlush(gVideo.renderer);
    SDL_Rect r = {x1, y1, w, h};
    if (SDL_RenderReadPixels(gVideo.renderer, &r, SDL_PIXELFORMAT_ARGB8888, xrgb.data(), w * 4) !=
        0)
      return false;
  }
  int stride = (w * 3 + 3) & ~3;
  rows.assign(offset + static_cast<size_t>(stride) * h, 0);
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = xrgb.data() + static_cast<size_t>(h - 1 - y) * w;
    uint8_t* dst = rows.data() + offset + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      dst[x * 3 + 0] = static_cast<uint8_t>(src[x]);
      dst[x * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
      dst[x * 3 + 2] = static_cast<uint8_t>(src[x] >> 16);
    }
  }
  return true;
}

int GfxSaveScreen(int x1, int y1, int x2, int y2, const char* path, int type, int, int, int) {
  if (!gVideo.ready || !path || type != 0) return -1;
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
  if (count <= 0 || RasterOff() || !gVideo.renderer) return;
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

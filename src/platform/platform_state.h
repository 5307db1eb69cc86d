// State shared by the kit's SDL-side source files. Internal to src/platform.
#pragma once

#include <SDL.h>

#include <string>

#include "language/cp932.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/picture.h"
#include "platform/renderer_choice.h"
#include "platform/soft_canvas.h"

// Lifetime: from the settings made before PlatformInit to PlatformShutdown.
struct VideoState {
  SDL_Window* window = nullptr;
  RenderPath path = RenderPath::Software;
  SDL_Renderer* renderer = nullptr;  // the accelerated path's
  Canvas canvas;                     // the software path's back buffer
  PixelMemory canvasMemory;
  bool ready = false;                // PlatformInit succeeded
  bool skipDrawing = false;          // GfxSkipDrawing
  int blendMode = 0;                 // 0 opaque, 1 alpha
  int blendAlpha = 255;              // clamped 0..255
  SDL_Rect clip = {0, 0, 1024, 768};
  SDL_Color clearColour = {0, 0, 0, 255};
  // The window as asked for: before PlatformInit, then live.
  float windowScale = 1.0f;
  bool windowed = true;
  bool freeWindow = false;  // resizable; its size is freeWidth x freeHeight, kept as it is dragged
  int freeWidth = 1024, freeHeight = 768;
  int rendererSetting = RendererAuto;  // GfxSetRenderer's
  std::string title;
};
extern VideoState gVideo;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

inline bool SoftwarePath() { return gVideo.path == RenderPath::Software; }
// Nothing is rasterised on this pass: headless --nodraw, a skipped pass, or no back buffer.
bool RasterOff();

// Headless bookkeeping kept by host.cpp; the headless devices (devices.h) are built on it.
bool HostNoDraw();           // headless with --nodraw: nothing is rasterised
bool HostTracing();          // the draws of this pass are recorded for a listener
// A headless pass begins (GfxClear): the last pass's record is delivered, and the script's events
// and the input hook set the input of the new one.
void HostBeginPass();
void HostMarkDrawingSkipped(bool skipped);  // the pass now open rasterises nothing
void RandomReseed();  // the next RandInt seeds the generator from the options
void HostAdvanceClock(uint32_t ms);
uint32_t HostClockMs();
// The input the script and the hook have set: the keys held, the mouse, the focus.
void HostHeldKeys(unsigned char keys[256]);
void HostMousePosition(int* x, int* y);
int HostMouseButtons();
bool HostFocused();
// Keeps the kit's window and sound settings for HostGetKitSettings after the shut-down.
void HostKeepKitSettings();
// True once after HostRequestEnd: the headless loop then ends as if the window were closed.
bool HostTakeEndRequest();
// Takes the scripted answer for a dialog opened now; false when the script has none (cancel).
bool HostTakeDialogAnswer(std::string& path);
void HostLogMessageBox(const HostMessageBox& box);
void HostLogDialog(const HostDialog& dialog);
// Takes the scripted answer for a question asked now: yes when the script queued none.
bool HostTakeQuestionAnswer();
void HostLogQuestion(const HostQuestion& question);
void HostSetMusicPlaying(const std::string& file);
void HostSetCursorShown(bool shown);
// Records a draw in the trace (headless only).
void HostTraceDraw(int image, float x, float y, float scale, float angle);
void HostTraceText(const char* utf8, int x, int y);
void HostTraceSound(int sound);
void HostTraceSoundStop(int sound);

// Queues the opening of the text fonts on a background worker (not when nothing is drawn).
void TextOpenFontsInBackground();
// Releases the text cache and the fonts.
void TextShutdown();
void ImagesShutdown();
void AudioInit();
void AudioShutdown();
// The sounds' share of AssetLoadsInBackground and AssetWaitForLoads.
void SoundLoadsInBackground(bool on);
void SoundWaitForLoads();
void InputInit();
void InputShutdown();
void InputHandleEvent(const SDL_Event& event);
// Headless: applies a script's gamepad event to the virtual pad, then delivers what SDL reports.
void InputScriptPadEvent(const ScriptEvent& event);
void InputPumpPadEvents();
bool InputPadConnected();
void AudioVolumes(int* effectPercent, int* musicPercent);
// Pauses (true) or resumes every effect and the music: the window was minimised or restored.
void AudioPauseAll(bool paused);
// A key went down (kit key code): the next poll sees it pressed even if it is up again by then.
void InputNoteKeyDown(int kitKey);
const char* ImageNameOf(int image);  // "" when unnamed
const char* ImageFileOf(int image);  // the file the picture was read from; "" for no picture
const char* SoundNameOf(int sound);

struct Vertex2D;
// Maps a window position to game coordinates through the letterbox, clamped to the screen.
void WindowToGame(int wx, int wy, int* gx, int* gy);
// Submits triangles to the accelerated renderer; (u, v) 0..1 address the rectangle `src` of a
// texture of the given size, or the whole texture when src is null.
void SubmitGeometry(SDL_Texture* texture, const Vertex2D* vertices, int count, const SDL_Rect* src,
                    int textureW, int textureH);
// The SDL blend of a picture's draw: its opacity and whether it blends at all.
struct DrawBlend {
  bool on;
  int alpha;
};
// How a draw of a picture with or without transparency blends under the current blend mode;
// `transparent` is the draw's transparency flag. Off with alpha 0 draws nothing.
DrawBlend BlendOfDraw(bool hasAlpha, int transparent);

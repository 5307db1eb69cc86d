// State shared by the kit's SDL-side source files. Internal to src/platform.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/cp932.h"
#include "platform/host.h"

// Lifetime: from PlatformInit to PlatformShutdown.
struct VideoState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* offscreen = nullptr;  // headless back buffer
  int blendMode = 0;                 // 0 opaque, 1 alpha
  int blendAlpha = 255;              // clamped 0..255
  bool skipDrawing = false;          // GfxSkipDrawing: nothing is rasterised
  SDL_Rect clip = {0, 0, 1024, 768};
  SDL_Color clearColour = {0, 0, 0, 255};
  // The window as asked for: before PlatformInit, then live.
  float windowScale = 1.0f;
  bool windowed = true;
  bool freeWindow = false;  // resizable; its size is freeWidth x freeHeight, kept as it is dragged
  int freeWidth = 1024, freeHeight = 768;
  int rendererChoice = 0;  // GfxSetRenderer's choice
  std::string title;
};
extern VideoState gVideo;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Headless bookkeeping kept by host.cpp.
bool HostNoDraw();           // headless with --nodraw: no texture is made, nothing rasterised
bool DrawingOff();           // HostNoDraw, or GfxSkipDrawing: this pass rasterises nothing
void HostBeginPass();        // called by GfxClear: applies the script's events for the new pass
void RandomReseed();  // the next RandInt seeds the generator from the options
void HostAdvanceClock(uint32_t ms);
uint32_t HostClockMs();
void HostApplyKeyEvents(unsigned char keys[256]);
void HostMouse(int* x, int* y, int* buttons);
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

// Releases the text cache and the font.
void TextShutdown();
void ImagesShutdown();
void AudioInit();
void AudioShutdown();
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
// Submits triangles to the renderer; (u, v) 0..1 address the rectangle `src` of a texture of the
// given size, or the whole texture when src is null.
void SubmitGeometry(SDL_Texture* texture, const Vertex2D* vertices, int count, const SDL_Rect* src,
                    int textureW, int textureH);

// The game kit: every platform operation the game calls. Game code includes this header and no
// SDL header, so the same game runs in a window and headless (see platform/host.h).
//
// Conventions: handles are ints, -1 meaning failure, and a -1 handle draws and plays as nothing.
// Texts passed to the kit are CP932 (Shift-JIS) byte strings. Paths may use "\" or "/"; asset
// paths are relative to the data folder, others to the current directory. Colours are values made
// by GfxColour. Angles are radians.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Set-up and frame -------------------------------------------------------------------------
void GfxSetMode(int width, int height, int bits, int hz);
// The window operations take effect at once in a window that is open; before PlatformInit they
// set up the window it opens. Full screen uses the desktop's resolution, the picture letterboxed.
void GfxSetWindowed(int windowed);
// Scale of the window against the 1024 x 768 picture; a negative y means "the same as x".
void GfxSetWindowScale(float x, float y);
// A window the player may resize freely, `width` x `height` at first; the picture is letterboxed
// in it and the mouse mapped through the letterbox. GfxSetWindowScale makes it fixed again.
void GfxSetWindowFree(int width, int height);
// The size of the window when it is not full screen, in pixels (headless: the size asked for).
void GfxGetWindowSize(int* width, int* height);
void SetWindowTitle(const char* title);
void SetKitLogEnabled(int enabled);
void SetWindowIconId(int id);
int PlatformInit();              // 0 on success, -1 on failure
int GfxSetDrawTarget(int target);  // -2 = the back buffer; 0 on success
void SetArchiveExtension(const char* extension);
void GfxSetClearColour(int r, int g, int b);
int PumpMessages();  // nonzero when the program must quit (window closed)
int GfxClear();      // nonzero on failure
void GfxPresent();
void PlatformShutdown();
// The renderer of the window, taken at PlatformInit: chosen there (the accelerated renderer on a
// real graphics processor, the software one where GL would run in software), or forced. The
// environment variable MIRUBANE_RENDERER (software, accelerated, auto) overrides the setting.
// Headless drawing is always the software renderer's.
enum RendererSetting { RendererAuto = 0, RendererSoftware = 1, RendererAccelerated = 2 };
void GfxSetRenderer(int setting);
// 1: the drawing operations rasterise nothing and nothing is presented (the passes a fast replay
// does not show, a slow machine catching up); the game runs exactly as when drawn and the trace
// still lists the draws. 0: drawing again.
void GfxSkipDrawing(int skip);
// 0 when the draws of this pass can have no effect: nothing is rasterised (headless --nodraw,
// or a skipped pass) and nothing records them.
int GfxDrawingActive();

// ---- 2D drawing -------------------------------------------------------------------------------
// The transparency flag: 1 honours the picture's transparent pixels, 0 draws it opaque.
int GfxLoadImage(const char* path, int transparentColour);
// Loads the picture at `path` in place of the one behind `image`, which keeps its handle and name;
// the old picture is released. -1, the old picture kept, when the file cannot be read.
int GfxReplaceImage(int image, const char* path);
// Cuts one file into `count` equal tiles numbered row by row into handles[0..count-1].
int GfxLoadTiles(const char* path, int count, int across, int down, int tileWidth, int tileHeight,
                 int* handles, int transparentColour);
int GfxDrawImageFile(int x, int y, const char* path, int transparent);
int GfxDrawImage(int x, int y, int image, int transparent);
int GfxDrawImageF(float x, float y, int image, int transparent);
int GfxDrawImageMirrored(int x, int y, int image, int transparent);
// Centred at (x, y), scaled and turned; mirror 1 flips left to right.
int GfxDrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                        int mirror);
int GfxDrawImageRotatedF(float x, float y, double scale, double angle, int image, int transparent,
                         int mirror);
// The picture's point (pivotX, pivotY) lands on (x, y); it turns and scales about that point.
int GfxDrawImageRotatedPivot(float x, float y, float pivotX, float pivotY, double scale,
                             double angle, int image, int transparent, int mirror);
// Stretched onto four corners, clockwise from the top left.
int GfxDrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                     int transparent);
int GfxDrawBox(int x1, int y1, int x2, int y2, unsigned colour, int filled);
int GfxSetClip(int x1, int y1, int x2, int y2);
// Mode 0 opaque; mode 1 alpha with `param` clamped to 0..255.
int GfxSetBlend(int mode, int param);
unsigned GfxColour(int r, int g, int b);
int GfxDrawText(int x, int y, const char* text, unsigned colour, unsigned edgeColour);
// The width in pixels that GfxDrawText gives `text`; -1 when there is no font.
int GfxTextWidth(const char* text);
int GfxDrawTextF(int x, int y, unsigned colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Writes the rectangle of the back buffer; type 0 = 24-bit BMP. Returns 0 on success.
int GfxSaveScreen(int x1, int y1, int x2, int y2, const char* path, int type, int jpegQuality,
                  int jpegSampling, int pngLevel);

// After a change of language: every loaded picture that has a variant in the chosen language (or
// was read as one) is read again into the same handles.
void GfxReloadForLanguage();

// ---- 3D ---------------------------------------------------------------------------------------
int ModelLoad(const char* path);
int ModelSetPosition(int model, float x, float y, float z);
int ModelSetDepthTest(int model, int on);
int ModelSetDepthWrite(int model, int on);
int ModelDraw(int model);
int CameraSet(float x, float y, float z, float vertical, float horizontal, float twist);
int LightSetPoint(float x, float y, float z, float range, float att0, float att1, float att2);
int LightCreateDirectional(float dx, float dy, float dz);
int LightEnable(int light, int on);
int FogEnable(int on);
int FogColour(int r, int g, int b);
int FogRange(float start, float end);

// ---- Sound ------------------------------------------------------------------------------------
int SndLoad(const char* path, int buffers, int unused);
// Starts one shot from the beginning, in the background.
int SndPlay(int sound, int background, int fromStart);
int SndStop(int sound);
int SndIsPlaying(int sound);
// type 3 loops, type 1 plays once in the background.
int MusicPlayFile(const char* path, int type);
int MusicStop();
int MusicStopMidi();
int MusicIsPlaying();
// The level of every effect and of the music, in percent 0..100 (0 is silent); what is playing
// follows at once. While the window is minimised, effects and music are paused.
void SndSetVolume(int percent);
void MusicSetVolume(int percent);

// ---- Input ------------------------------------------------------------------------------------
// Kit key codes (DirectInput keyboard scan codes).
enum KitKey : int {
  KeyEscape = 0x01, Key1 = 0x02, Key2 = 0x03, Key3 = 0x04, Key4 = 0x05, Key5 = 0x06, Key6 = 0x07,
  Key7 = 0x08, Key8 = 0x09, Key9 = 0x0A, Key0 = 0x0B, KeyMinus = 0x0C, KeyEquals = 0x0D,
  KeyBack = 0x0E, KeyTab = 0x0F, KeyQ = 0x10, KeyW = 0x11, KeyE = 0x12, KeyR = 0x13, KeyT = 0x14,
  KeyY = 0x15, KeyU = 0x16, KeyI = 0x17, KeyO = 0x18, KeyP = 0x19, KeyLBracket = 0x1A,
  KeyRBracket = 0x1B, KeyReturn = 0x1C, KeyLControl = 0x1D, KeyA = 0x1E, KeyS = 0x1F, KeyD = 0x20,
  KeyF = 0x21, KeyG = 0x22, KeyH = 0x23, KeyJ = 0x24, KeyK = 0x25, KeyL = 0x26,
  KeySemicolon = 0x27, KeyApostrophe = 0x28, KeyGrave = 0x29, KeyLShift = 0x2A,
  KeyBackslash = 0x2B, KeyZ = 0x2C, KeyX = 0x2D, KeyC = 0x2E, KeyV = 0x2F, KeyB = 0x30,
  KeyN = 0x31, KeyM = 0x32, KeyComma = 0x33, KeyPeriod = 0x34, KeySlash = 0x35, KeyRShift = 0x36,
  KeyMultiply = 0x37, KeyLAlt = 0x38, KeySpace = 0x39, KeyCapital = 0x3A, KeyF1 = 0x3B,
  KeyF2 = 0x3C, KeyF3 = 0x3D, KeyF4 = 0x3E, KeyF5 = 0x3F, KeyF6 = 0x40, KeyF7 = 0x41,
  KeyF8 = 0x42, KeyF9 = 0x43, KeyF10 = 0x44, KeyNumLock = 0x45, KeyScroll = 0x46,
  KeyNumpad7 = 0x47, KeyNumpad8 = 0x48, KeyNumpad9 = 0x49, KeySubtract = 0x4A,
  KeyNumpad4 = 0x4B, KeyNumpad5 = 0x4C, KeyNumpad6 = 0x4D, KeyAdd = 0x4E, KeyNumpad1 = 0x4F,
  KeyNumpad2 = 0x50, KeyNumpad3 = 0x51, KeyNumpad0 = 0x52, KeyDecimal = 0x53, KeyF11 = 0x57,
  KeyF12 = 0x58, KeyNumpadEnter = 0x9C, KeyRControl = 0x9D, KeyDivide = 0xB5, KeyRAlt = 0xB8,
  KeyPause = 0xC5, KeyHome = 0xC7, KeyUp = 0xC8, KeyPrior = 0xC9, KeyLeft = 0xCB,
  KeyRight = 0xCD, KeyEnd = 0xCF, KeyDown = 0xD0, KeyNext = 0xD1, KeyInsert = 0xD2,
  KeyDelete = 0xD3,
  // Not a key of the keyboard: the window lost the focus, or the gamepad was pulled out.
  KeyPauseRequest = 0xFF,
};

void InReadKeys(unsigned char keys[256]);
int InKeyDown(int key);
int InMouseButtons();  // bit 0 left, bit 1 right
void InMousePos(int* x, int* y);  // game coordinates 0..1023 x 0..767
// Shows (1) or hides (0) the mouse cursor; returns 1 when it was shown before the call.
int InShowCursor(int show);
// 1 while the game's window holds the input focus: from the start until the desktop takes it away
// (headless: until the script says "focus lost").
int InWindowFocused();
// A gamepad drives the kit's key codes (input.cpp tells the buttons); one connected at any time is
// taken up. KeyPauseRequest is held while the window has not the focus and tapped when the
// gamepad in use is pulled out.

// ---- Time and chance --------------------------------------------------------------------------
uint32_t TimeNowMs();
void Sleep(uint32_t milliseconds);
int RandInt(int n);  // 0..n inclusive

// ---- Desktop: message boxes, file dialogs, current directory -----------------------------------
enum MessageIcon { MessageIconError = 0, MessageIconInformation = 1 };
void ShowMessageBox(const char* text, const char* caption, MessageIcon icon);
// A question with the buttons yes and no; 1 for yes, 0 for no. Modal like the message boxes.
int ShowQuestionBox(const char* text, const char* caption);

// A filter is a list of description/pattern pairs; `path` is in and out (260 bytes): on entry the
// file offered, on confirm the chosen one. Returns 1 on confirm, 0 on cancel.
struct FileFilter {
  const char* description;
  const char* pattern;
};
int FileDialogOpen(const FileFilter* filters, int filterCount, const char* defaultExtension,
                   char* path, int pathSize);
int FileDialogSave(const FileFilter* filters, int filterCount, const char* defaultExtension,
                   char* path, int pathSize);

// Returns 0 on success.
int GetCurrentDir(char* buffer, int size);
int SetCurrentDir(const char* path);

// ---- Loading in the background -------------------------------------------------------------
// While on, GfxLoadImage, GfxLoadTiles and SndLoad give their handles at once and leave reading
// and decoding to a worker thread, which takes the loads in the order asked for. Any use of such
// a handle (a draw, a play, a name) first waits for its load; one that failed then draws and
// plays as nothing.
void AssetLoadsInBackground(int on);
// Waits until every load is complete; afterwards GfxImageLoaded and SndLoaded tell the results.
void AssetWaitForLoads();
// 1 when the handle's load succeeded (waiting for it if it is still running).
int GfxImageLoaded(int image);
int SndLoaded(int sound);

// ---- Game folders ------------------------------------------------------------------------------
// The folder of the player's files (the save, stage files and screenshots by default, and whatever
// else the player keeps) and the folder the game's data is read from, as the program chose them at
// start-up (docs/install.md); absolute, or "." when no choice was made. The player's folder is the
// current directory, so relative paths land there; asset paths are read from the data folder.
const char* PlayerFolder();
const char* DataFolder();
// The folder that holds the game's data and would have been the player's folder (a portable
// folder) but cannot be written, when the game keeps the player's files in the installed player's
// folder because of it; "" otherwise. The player's earlier progress may be there.
const char* UnwritableGameFolder();
// `relative` (such as "System/System001.bdst") under the data folder, into `out`, without
// allocating; false when it does not fit (kDataPathSize fits any path the system allows).
bool DataFilePath(const char* relative, char* out, size_t size);
constexpr size_t kDataPathSize = 4096;

// ---- Replays ---------------------------------------------------------------------------------
// Besides the clock, a play reads the machine only through the input operations and SndIsPlaying.
// A replay records both, pass by pass, and feeds them back in place of the devices.
struct KitPassInput {
  unsigned char keys[256];  // 1 = down, by kit key code
  int mouseX, mouseY;       // game coordinates
  int buttons;              // bit 0 left, bit 1 right
};
// The devices as they are now (the keys held and those tapped since the last poll), whatever is
// being fed.
void InReadDevices(KitPassInput* input);
// While `input` is not null, InReadKeys, InKeyDown, InMouseButtons and InMousePos answer from a
// copy of it; null gives the devices back.
void InFeed(const KitPassInput* input);
// The answers of SndIsPlaying since the last take: bit i answers the i-th call (the first 32 are
// kept). Returns the number of calls.
int SndTakeAnswers(uint32_t* answers);
// The next `count` (at most 32) calls of SndIsPlaying answer bit i of `answers` in place of the
// sound device; after them the device answers again.
void SndFeedAnswers(uint32_t answers, int count);
// The state of RandInt's generator, to be put back later.
uint64_t RandGetState();
void RandSetState(uint64_t state);

// ---- Names for the trace -----------------------------------------------------------------------
// The catalogue names each handle ("ImgLogo19", "SheetBlock[17]", "SndSE015") so that headless
// traces can say what was drawn and played.
void GfxSetImageName(int image, const char* name);
void SndSetName(int sound, const char* name);

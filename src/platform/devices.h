// The machine behind the kit, in two sets of devices chosen once for the run: the desktop's (SDL's
// clock, keyboard, mouse, pads and window, SDL_mixer, the desktop's dialog program) and a headless
// run's (the virtual clock, the input script, a model of the sounds' lengths, answers queued by the
// script, the off-screen canvas). HostConfigure chooses (SelectDevices); a program that never
// configures the host runs on the desktop's. The kit's files reach the devices only through
// Devices(), and each set's functions live beside the kit operations they serve.
//
// With the window's choice of renderer (renderer_choice.h), made when it opens, the kit has three
// back ends: headless, drawing on the software canvas and presenting nothing; a window presenting
// the software canvas; a window drawn by SDL's accelerated renderer. The drawing code asks only
// which renderer draws (SoftwarePath), never whether the run is headless.
//
// Each function lists the kit's functions that call it. Internal to src/platform.
#pragma once

#include <cstdint>
#include <string>

struct FileFilter;
struct HostMessageBox;
struct HostQuestion;
struct Sound;  // a loaded effect (audio.cpp)

// The millisecond clock (clock.cpp).
struct ClockDevice {
  uint32_t (*nowMs)();                   // TimeNowMs
  void (*sleep)(uint32_t milliseconds);  // Sleep
  uint64_t (*seed)();                    // RandInt, RandGetState: the seed, on the first draw
};

// What the player holds and where the mouse is (input.cpp).
struct InputSource {
  // InReadKeys, InKeyDown, InReadDevices: marks the keys held now (kit key codes) in zeroed keys.
  void (*heldKeys)(unsigned char keys[256]);
  void (*mousePosition)(int* x, int* y);  // InMousePos, InReadDevices: game coordinates
  int (*mouseButtons)();                  // InMouseButtons, InReadDevices: bit 0 left, 1 right
  bool (*focused)();                      // InWindowFocused, InReadKeys (the pause request)
  bool (*padUsable)(int device);  // InputInit, a pad connected or pulled out: may SDL's device be used
};

// Effects and music heard, or timed (audio.cpp). Loading, handles and volumes are shared.
struct AudioDevice {
  int (*playEffect)(Sound& sound, int buffer);  // SndPlay: from the start; 0, or -1 on failure
  bool (*effectPlaying)(const Sound& sound, int buffer);  // SndIsPlaying
  void (*stopEffect)(Sound& sound, int buffer);           // SndStop
  int (*playMusic)();      // MusicPlayFile, once the tune is loaded: 0, or -1 on failure
  bool (*musicPlaying)();  // MusicIsPlaying, while a tune is loaded
};

// Message boxes, questions and file dialogs (desktop.cpp). The kit logs each one (host.h).
struct DialogDevice {
  void (*showMessage)(const HostMessageBox& box);  // ShowMessageBox
  bool (*ask)(const HostQuestion& question);       // ShowQuestionBox: true for yes
  // FileDialogOpen, FileDialogSave: the path chosen, or false when the dialog is cancelled.
  bool (*choosePath)(bool save, const FileFilter* filters, int filterCount,
                     const std::string& offered, std::string& chosen);
  bool (*confirmSave)(const std::string& path);  // FileDialogSave: may the path chosen be written
};

// The window and the passes (video.cpp).
struct ScreenDevice {
  int (*open)();                   // PlatformInit: starts SDL and the back buffer; 0, or -1
  int (*pumpEvents)();             // PumpMessages: 1 when the program is to end
  void (*beginPass)();             // GfxClear: a pass begins
  void (*present)();               // GfxPresent, when the pass drew: shows the back buffer
  void (*showCursor)(bool shown);  // InShowCursor
};

struct PlatformDevices {
  const ClockDevice* clock;
  const InputSource* input;
  const AudioDevice* audio;
  const DialogDevice* dialogs;
  const ScreenDevice* screen;
};

// Each subsystem's two devices: the desktop's first, then the headless one.
extern const ClockDevice kSystemClock, kVirtualClock;
extern const InputSource kDeviceInput, kScriptInput;
extern const AudioDevice kMixerAudio, kLengthModelAudio;
extern const DialogDevice kDesktopDialogs, kAnsweredDialogs;
extern const ScreenDevice kWindowScreen, kOffscreenScreen;

void SelectDevices(bool headless);  // HostConfigure
const PlatformDevices& Devices();

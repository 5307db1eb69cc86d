// Keyboard, mouse, gamepad and the window's focus. A gamepad drives the same kit key codes as the
// keyboard: the d-pad and the left stick (past a dead zone) as the arrows, A as Z, B as X, X as C,
// Y as V, Start as Space, Back as Return, the left shoulder as S. The first pad connected is used,
// also one connected after start-up; when it is pulled out, the next connected pad, if any, takes
// over. The devices are the desktop's (SDL's keyboard state, mouse and window events, the machine's
// pads) or a headless run's (the keys, mouse and focus the script has set, kept by host.cpp, and
// the script's SDL virtual gamepad, read through the same path as a pad of the machine:
// InputScriptPadEvent). Losing the window's focus holds, and pulling the pad out taps, the pseudo
// key KeyPauseRequest, so that a replay records and repeats the pause it causes.
//
// What a pass sees of the keys is decided at its poll (InReadKeys): the keys held then, and every
// key that went down since the previous poll, even if it has been let go again. A tap shorter than
// a pass therefore counts as a press on the next pass instead of being lost; InKeyDown reports it
// as down during that pass.
//
// While a replay plays, its recorded input (InFeed) stands in for the devices in every answer.
#include <SDL.h>

#include <algorithm>

#include "platform/devices.h"
#include "platform/host.h"
#include "platform/key_map.h"
#include "platform/kit.h"
#include "platform/platform_state.h"

namespace {

// The stick's dead zone: a third of its travel either way counts as centred.
constexpr int kStickDeadZone = 12000;

// Lifetime: from PlatformInit to PlatformShutdown.
struct InputState {
  int kitKeyOf[SDL_NUM_SCANCODES] = {};
  SDL_GameController* pad = nullptr;
  int mouseX = 0, mouseY = 0;
  bool focused = true;
  bool padEvents = false;   // headless: the gamepad subsystem was started for a script's pad
  int virtualPad = -1;      // headless: the script's virtual pad's device index, -1 none
  SDL_Joystick* virtualJoystick = nullptr;  // its handle, through which the script presses it
  unsigned char downSincePoll[256] = {};  // key-down events since the last poll
  unsigned char downAtPoll[256] = {};     // those the last poll took in
  int buttonsDownSincePoll = 0;  // mouse buttons pressed since the last poll (bit 0 left, 1 right)
  int buttonsDownAtPoll = 0;     // those the last poll took in
  bool fed = false;  // a replay's input stands in for the devices
  KitPassInput feed = {};
};
InputState gInput;

struct PadButton {
  SDL_GameControllerButton button;
  int kitKey;
};
constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyRight},
    {SDL_CONTROLLER_BUTTON_A, KeyZ},            {SDL_CONTROLLER_BUTTON_B, KeyX},
    {SDL_CONTROLLER_BUTTON_X, KeyC},            {SDL_CONTROLLER_BUTTON_Y, KeyV},
    {SDL_CONTROLLER_BUTTON_START, KeySpace},    {SDL_CONTROLLER_BUTTON_BACK, KeyReturn},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyS},
};

void OpenFirstPad() {
  if (gInput.pad) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (Devices().input->padUsable(i)) {
      gInput.pad = SDL_GameControllerOpen(i);
      if (gInput.pad) return;
    }
  }
}

void ClosePad() {
  if (gInput.pad) SDL_GameControllerClose(gInput.pad);
  gInput.pad = nullptr;
}

void ReadPad(unsigned char keys[256]) {
  if (!gInput.pad) return;
  for (const PadButton& b : kPadButtons)
    if (SDL_GameControllerGetButton(gInput.pad, b.button)) keys[b.kitKey] = 1;
  int x = SDL_GameControllerGetAxis(gInput.pad, SDL_CONTROLLER_AXIS_LEFTX);
  int y = SDL_GameControllerGetAxis(gInput.pad, SDL_CONTROLLER_AXIS_LEFTY);
  if (x < -kStickDeadZone) keys[KeyLeft] = 1;
  if (x > kStickDeadZone) keys[KeyRight] = 1;
  if (y < -kStickDeadZone) keys[KeyUp] = 1;
  if (y > kStickDeadZone) keys[KeyDown] = 1;
}

void AttachVirtualPad() {
  if (gInput.virtualPad >= 0) return;
  if (!gInput.padEvents) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    gInput.padEvents = true;
  }
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Mirubane script pad";
  gInput.virtualPad = SDL_JoystickAttachVirtualEx(&desc);
  if (gInput.virtualPad >= 0) gInput.virtualJoystick = SDL_JoystickOpen(gInput.virtualPad);
}

void DetachVirtualPad() {
  if (gInput.virtualPad < 0) return;
  if (gInput.virtualJoystick) SDL_JoystickClose(gInput.virtualJoystick);
  SDL_JoystickDetachVirtual(gInput.virtualPad);
  gInput.virtualJoystick = nullptr;
  gInput.virtualPad = -1;
}

// The kit's button bits (bit 0 left, bit 1 right) of SDL's button mask.
int ButtonBits(Uint32 mask) {
  return ((mask & SDL_BUTTON_LMASK) ? 1 : 0) | ((mask & SDL_BUTTON_RMASK) ? 2 : 0);
}

void NotePadButtonDown(int button) {
  for (const PadButton& b : kPadButtons)
    if (b.button == button) InputNoteKeyDown(b.kitKey);
}

// The keys held down now, by kit key code.
void ReadHeldKeys(unsigned char keys[256]) {
  std::fill(keys, keys + 256, 0);
  Devices().input->heldKeys(keys);
  ReadPad(keys);  // headless too: a script's virtual pad
  if (!InWindowFocused()) keys[KeyPauseRequest] = 1;
}

}  // namespace

void InputInit() {
  gInput = InputState{};
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) gInput.kitKeyOf[s] = KitKeyFromScancode(s);
  // No pad before the gamepad subsystem runs: headless it starts when the script attaches its
  // virtual pad, whose arrival opens it.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) OpenFirstPad();
}

void InputShutdown() {
  ClosePad();
  DetachVirtualPad();
  gInput = InputState{};
}

void InputNoteKeyDown(int kitKey) {
  if (kitKey > 0 && kitKey < 256) gInput.downSincePoll[kitKey] = 1;
}

void InputHandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (!event.key.repeat && event.key.keysym.scancode < SDL_NUM_SCANCODES)
        InputNoteKeyDown(gInput.kitKeyOf[event.key.keysym.scancode]);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      NotePadButtonDown(event.cbutton.button);
      break;
    case SDL_MOUSEMOTION:
      WindowToGame(event.motion.x, event.motion.y, &gInput.mouseX, &gInput.mouseY);
      break;
    case SDL_MOUSEBUTTONDOWN:
      WindowToGame(event.button.x, event.button.y, &gInput.mouseX, &gInput.mouseY);
      gInput.buttonsDownSincePoll |= ButtonBits(SDL_BUTTON(event.button.button));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) gInput.focused = false;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) gInput.focused = true;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenFirstPad();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (gInput.pad && !SDL_GameControllerGetAttached(gInput.pad)) {
        ClosePad();
        gInput.downSincePoll[KeyPauseRequest] = 1;
        OpenFirstPad();
      }
      break;
    default:
      break;
  }
}

void InputScriptPadEvent(const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEvent::PadAttach:
      AttachVirtualPad();
      break;
    case ScriptEvent::PadDetach:
      DetachVirtualPad();
      break;
    case ScriptEvent::PadButton:
      if (gInput.virtualJoystick) SDL_JoystickSetVirtualButton(gInput.virtualJoystick, event.a, event.b);
      break;
    case ScriptEvent::PadAxis:
      if (gInput.virtualJoystick)
        SDL_JoystickSetVirtualAxis(gInput.virtualJoystick, event.a,
                                   static_cast<Sint16>(std::clamp(event.b, -32768, 32767)));
      break;
    default:
      break;
  }
}

void InputPumpPadEvents() {
  if (!gInput.padEvents) return;
  SDL_GameControllerUpdate();
  SDL_Event event;
  while (SDL_PollEvent(&event)) InputHandleEvent(event);
}

bool InputPadConnected() { return gInput.pad != nullptr; }

void InReadKeys(unsigned char keys[256]) {
  // The poll takes in the taps even while fed, so none reaches the play after the feed ends.
  ReadHeldKeys(keys);
  for (int k = 0; k < 256; ++k) {
    gInput.downAtPoll[k] = gInput.downSincePoll[k];
    gInput.downSincePoll[k] = 0;
    if (gInput.downAtPoll[k]) keys[k] = 1;
  }
  gInput.buttonsDownAtPoll = gInput.buttonsDownSincePoll;
  gInput.buttonsDownSincePoll = 0;
  if (gInput.fed) std::copy_n(gInput.feed.keys, 256, keys);
}

int InKeyDown(int key) {
  if (key < 0 || key > 255) return 0;
  if (gInput.fed) return gInput.feed.keys[key];
  unsigned char keys[256];
  ReadHeldKeys(keys);
  return keys[key] || gInput.downAtPoll[key] ? 1 : 0;
}

// Like a key's tap, a click pressed and let go again before the poll counts for the pass.
int InMouseButtons() {
  return gInput.fed ? gInput.feed.buttons
                    : Devices().input->mouseButtons() | gInput.buttonsDownAtPoll;
}

void InMousePos(int* x, int* y) {
  if (!gInput.fed) {
    Devices().input->mousePosition(x, y);
    return;
  }
  if (x) *x = gInput.feed.mouseX;
  if (y) *y = gInput.feed.mouseY;
}

int InShowCursor(int show) {
  const bool before = HostCursorShown();
  HostSetCursorShown(show != 0);
  Devices().screen->showCursor(show != 0);
  return before ? 1 : 0;
}

void InReadDevices(KitPassInput* input) {
  // Held keys and the taps the next poll will take in, without taking them.
  ReadHeldKeys(input->keys);
  for (int k = 0; k < 256; ++k)
    if (gInput.downSincePoll[k]) input->keys[k] = 1;
  Devices().input->mousePosition(&input->mouseX, &input->mouseY);
  input->buttons = Devices().input->mouseButtons() | gInput.buttonsDownSincePoll;
}

void InFeed(const KitPassInput* input) {
  gInput.fed = input != nullptr;
  if (input) gInput.feed = *input;
}

int InWindowFocused() { return Devices().input->focused() ? 1 : 0; }

namespace {

void KeyboardKeys(unsigned char keys[256]) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int s = 0; s < count && s < SDL_NUM_SCANCODES; ++s)
    if (state[s] && gInput.kitKeyOf[s]) keys[gInput.kitKeyOf[s]] = 1;
}

void WindowMouse(int* x, int* y) {
  if (x) *x = gInput.mouseX;
  if (y) *y = gInput.mouseY;
}

int MouseButtons() { return ButtonBits(SDL_GetMouseState(nullptr, nullptr)); }

bool WindowFocused() { return gInput.focused; }

bool AnyPad(int device) { return SDL_IsGameController(device); }

// Headless runs see only the script's virtual pad, never a device of the machine.
bool ScriptPad(int device) { return SDL_IsGameController(device) && SDL_JoystickIsVirtual(device); }

}  // namespace

const InputSource kDeviceInput = {KeyboardKeys, WindowMouse, MouseButtons, WindowFocused, AnyPad};
const InputSource kScriptInput = {HostHeldKeys, HostMousePosition, HostMouseButtons, HostFocused,
                                  ScriptPad};

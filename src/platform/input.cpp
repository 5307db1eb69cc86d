// Keyboard, mouse and gamepad. A connected gamepad drives the same kit key codes: d-pad and left
// stick as the arrows, A as Z, B as X, X as C, Y as V, Start as Space, Back as Return.
//
// What a pass sees of the keys is decided at its poll (InReadKeys): the keys held then, and every
// key that went down since the previous poll, even if it has been let go again. A tap shorter than
// a pass therefore counts as a press on the next pass instead of being lost; InKeyDown reports it
// as down during that pass.
//
// While a replay plays, its recorded input (InFeed) stands in for the devices in every answer.
#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "platform/key_map.h"
#include "platform/kit.h"
#include "platform/platform_state.h"

namespace {

constexpr int kStickThreshold = 12000;

// Lifetime: from PlatformInit to the end of the run.
struct InputState {
  int kitKeyOf[SDL_NUM_SCANCODES] = {};
  SDL_GameController* pad = nullptr;
  int mouseX = 0, mouseY = 0;
  unsigned char downSincePoll[256] = {};  // key-down events since the last poll
  unsigned char downAtPoll[256] = {};     // those the last poll took in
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
};

void OpenFirstPad() {
  if (gInput.pad) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) {
      gInput.pad = SDL_GameControllerOpen(i);
      if (gInput.pad) return;
    }
  }
}

void ReadPad(unsigned char keys[256]) {
  if (!gInput.pad) return;
  for (const PadButton& b : kPadButtons)
    if (SDL_GameControllerGetButton(gInput.pad, b.button)) keys[b.kitKey] = 1;
  int x = SDL_GameControllerGetAxis(gInput.pad, SDL_CONTROLLER_AXIS_LEFTX);
  int y = SDL_GameControllerGetAxis(gInput.pad, SDL_CONTROLLER_AXIS_LEFTY);
  if (x < -kStickThreshold) keys[KeyLeft] = 1;
  if (x > kStickThreshold) keys[KeyRight] = 1;
  if (y < -kStickThreshold) keys[KeyUp] = 1;
  if (y > kStickThreshold) keys[KeyDown] = 1;
}

void NotePadButtonDown(int button) {
  for (const PadButton& b : kPadButtons)
    if (b.button == button) InputNoteKeyDown(b.kitKey);
}

// The keys held down now, by kit key code.
void ReadHeldKeys(unsigned char keys[256]) {
  std::fill(keys, keys + 256, 0);
  if (HostIsHeadless()) {
    HostApplyKeyEvents(keys);
    return;
  }
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int s = 0; s < count && s < SDL_NUM_SCANCODES; ++s)
    if (state[s] && gInput.kitKeyOf[s]) keys[gInput.kitKeyOf[s]] = 1;
  ReadPad(keys);
}

}  // namespace

void InputInit() {
  gInput.fed = false;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) gInput.kitKeyOf[s] = KitKeyFromScancode(s);
  std::fill(std::begin(gInput.downSincePoll), std::end(gInput.downSincePoll), 0);
  std::fill(std::begin(gInput.downAtPoll), std::end(gInput.downAtPoll), 0);
  if (!HostIsHeadless()) OpenFirstPad();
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
    case SDL_CONTROLLERDEVICEADDED:
      OpenFirstPad();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (gInput.pad && !SDL_GameControllerGetAttached(gInput.pad)) {
        SDL_GameControllerClose(gInput.pad);
        gInput.pad = nullptr;
        OpenFirstPad();
      }
      break;
    default:
      break;
  }
}

namespace {

int ReadDeviceButtons() {
  if (HostIsHeadless()) {
    int buttons = 0;
    HostMouse(nullptr, nullptr, &buttons);
    return buttons;
  }
  Uint32 state = SDL_GetMouseState(nullptr, nullptr);
  return ((state & SDL_BUTTON_LMASK) ? 1 : 0) | ((state & SDL_BUTTON_RMASK) ? 2 : 0);
}

void ReadDeviceMouse(int* x, int* y) {
  if (HostIsHeadless()) {
    HostMouse(x, y, nullptr);
    return;
  }
  if (x) *x = gInput.mouseX;
  if (y) *y = gInput.mouseY;
}

}  // namespace

void InReadKeys(unsigned char keys[256]) {
  // The poll takes in the taps even while fed, so none reaches the play after the feed ends.
  ReadHeldKeys(keys);
  for (int k = 0; k < 256; ++k) {
    gInput.downAtPoll[k] = gInput.downSincePoll[k];
    gInput.downSincePoll[k] = 0;
    if (gInput.downAtPoll[k]) keys[k] = 1;
  }
  if (gInput.fed) std::copy_n(gInput.feed.keys, 256, keys);
}

int InKeyDown(int key) {
  if (key < 0 || key > 255) return 0;
  if (gInput.fed) return gInput.feed.keys[key];
  unsigned char keys[256];
  ReadHeldKeys(keys);
  return keys[key] || gInput.downAtPoll[key] ? 1 : 0;
}

int InMouseButtons() { return gInput.fed ? gInput.feed.buttons : ReadDeviceButtons(); }

void InMousePos(int* x, int* y) {
  if (!gInput.fed) {
    ReadDeviceMouse(x, y);
    return;
  }
  if (x) *x = gInput.feed.mouseX;
  if (y) *y = gInput.feed.mouseY;
}

int InShowCursor(int show) {
  const bool before = HostCursorShown();
  HostSetCursorShown(show != 0);
  if (!HostIsHeadless()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  return before ? 1 : 0;
}

void InReadDevices(KitPassInput* input) {
  // Held keys and the taps the next poll will take in, without taking them.
  ReadHeldKeys(input->keys);
  for (int k = 0; k < 256; ++k)
    if (gInput.downSincePoll[k]) input->keys[k] = 1;
  ReadDeviceMouse(&input->mouseX, &input->mouseY);
  input->buttons = ReadDeviceButtons();
}

void InFeed(const KitPassInput* input) {
  gInput.fed = input != nullptr;
  if (input) gInput.feed = *input;
}

/*
 * Translates input identifiers into the codes the kit uses: SDL scancodes and script key names
 * into kit key codes, and script gamepad names into SDL button or axis indices. One constant table
 * pairs each scancode with its kit code and script name, and both key lookups scan it from the
 * start, so the first matching row wins. The gamepad lookups leave parsing to SDL's own name
 * tables. An unknown scancode gives 0, and an unknown or null name gives -1.
 */
#include "platform/key_map.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <strings.h>

#include "platform/kit.h"

namespace {

// One row of the table, linking a physical key to its kit code and the name scripts write for it.
struct KeyEntry {
  SDL_Scancode scancode;
  int kitKey;
  // Stored in upper case, but it is compared with strcasecmp, so a script writing "lshift" matches
  // "LSHIFT".
  const char* name;
};

// Searched linearly on every call, so adding a key means adding one row with all three fields. No
// lookup depends on the order of the rows.
constexpr KeyEntry kKeys[] = {
    {SDL_SCANCODE_ESCAPE, KeyEscape, "ESCAPE"},   {SDL_SCANCODE_1, Key1, "1"},
    {SDL_SCANCODE_2, Key2, "2"},                   {SDL_SCANCODE_3, Key3, "3"},
    {SDL_SCANCODE_4, Key4, "4"},                   {SDL_SCANCODE_5, Key5, "5"},
    {SDL_SCANCODE_6, Key6, "6"},                   {SDL_SCANCODE_7, Key7, "7"},
    {SDL_SCANCODE_8, Key8, "8"},                   {SDL_SCANCODE_9, Key9, "9"},
    {SDL_SCANCODE_0, Key0, "0"},                   {SDL_SCANCODE_MINUS, KeyMinus, "MINUS"},
    {SDL_SCANCODE_EQUALS, KeyEquals, "EQUALS"},    {SDL_SCANCODE_BACKSPACE, KeyBack, "BACK"},
    {SDL_SCANCODE_TAB, KeyTab, "TAB"},             {SDL_SCANCODE_Q, KeyQ, "Q"},
    {SDL_SCANCODE_W, KeyW, "W"},                   {SDL_SCANCODE_E, KeyE, "E"},
    {SDL_SCANCODE_R, KeyR, "R"},                   {SDL_SCANCODE_T, KeyT, "T"},
    {SDL_SCANCODE_Y, KeyY, "Y"},                   {SDL_SCANCODE_U, KeyU, "U"},
    {SDL_SCANCODE_I, KeyI, "I"},                   {SDL_SCANCODE_O, KeyO, "O"},
    {SDL_SCANCODE_P, KeyP, "P"},                   {SDL_SCANCODE_LEFTBRACKET, KeyLBracket, "LBRACKET"},
    {SDL_SCANCODE_RIGHTBRACKET, KeyRBracket, "RBRACKET"},
    {SDL_SCANCODE_RETURN, KeyReturn, "RETURN"},    {SDL_SCANCODE_LCTRL, KeyLControl, "LCONTROL"},
    {SDL_SCANCODE_A, KeyA, "A"},                   {SDL_SCANCODE_S, KeyS, "S"},
    {SDL_SCANCODE_D, KeyD, "D"},                   {SDL_SCANCODE_F, KeyF, "F"},
    {SDL_SCANCODE_G, KeyG, "G"},                   {SDL_SCANCODE_H, KeyH, "H"},
    {SDL_SCANCODE_J, KeyJ, "J"},                   {SDL_SCANCODE_K, KeyK, "K"},
    {SDL_SCANCODE_L, KeyL, "L"},                   {SDL_SCANCODE_SEMICOLON, KeySemicolon, "SEMICOLON"},
    {SDL_SCANCODE_APOSTROPHE, KeyApostrophe, "APOSTROPHE"},
    {SDL_SCANCODE_GRAVE, KeyGrave, "GRAVE"},       {SDL_SCANCODE_LSHIFT, KeyLShift, "LSHIFT"},
    {SDL_SCANCODE_BACKSLASH, KeyBackslash, "BACKSLASH"},
    {SDL_SCANCODE_Z, KeyZ, "Z"},                   {SDL_SCANCODE_X, KeyX, "X"},
    {SDL_SCANCODE_C, KeyC, "C"},                   {SDL_SCANCODE_V, KeyV, "V"},
    {SDL_SCANCODE_B, KeyB, "B"},                   {SDL_SCANCODE_N, KeyN, "N"},
    {SDL_SCANCODE_M, KeyM, "M"},                   {SDL_SCANCODE_COMMA, KeyComma, "COMMA"},
    {SDL_SCANCODE_PERIOD, KeyPeriod, "PERIOD"},    {SDL_SCANCODE_SLASH, KeySlash, "SLASH"},
    {SDL_SCANCODE_RSHIFT, KeyRShift, "RSHIFT"},    {SDL_SCANCODE_KP_MULTIPLY, KeyMultiply, "MULTIPLY"},
    {SDL_SCANCODE_LALT, KeyLAlt, "LALT"},          {SDL_SCANCODE_SPACE, KeySpace, "SPACE"},
    {SDL_SCANCODE_CAPSLOCK, KeyCapital, "CAPITAL"},
    {SDL_SCANCODE_F1, KeyF1, "F1"},                {SDL_SCANCODE_F2, KeyF2, "F2"},
    {SDL_SCANCODE_F3, KeyF3, "F3"},                {SDL_SCANCODE_F4, KeyF4, "F4"},
    {SDL_SCANCODE_F5, KeyF5, "F5"},                {SDL_SCANCODE_F6, KeyF6, "F6"},
    {SDL_SCANCODE_F7, KeyF7, "F7"},                {SDL_SCANCODE_F8, KeyF8, "F8"},
    {SDL_SCANCODE_F9, KeyF9, "F9"},                {SDL_SCANCODE_F10, KeyF10, "F10"},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyNumLock, "NUMLOCK"},
    {SDL_SCANCODE_SCROLLLOCK, KeyScroll, "SCROLL"},
    {SDL_SCANCODE_KP_7, KeyNumpad7, "NUMPAD7"},    {SDL_SCANCODE_KP_8, KeyNumpad8, "NUMPAD8"},
    {SDL_SCANCODE_KP_9, KeyNumpad9, "NUMPAD9"},    {SDL_SCANCODE_KP_MINUS, KeySubtract, "SUBTRACT"},
    {SDL_SCANCODE_KP_4, KeyNumpad4, "NUMPAD4"},    {SDL_SCANCODE_KP_5, KeyNumpad5, "NUMPAD5"},
    {SDL_SCANCODE_KP_6, KeyNumpad6, "NUMPAD6"},    {SDL_SCANCODE_KP_PLUS, KeyAdd, "ADD"},
    {SDL_SCANCODE_KP_1, KeyNumpad1, "NUMPAD1"},    {SDL_SCANCODE_KP_2, KeyNumpad2, "NUMPAD2"},
    {SDL_SCANCODE_KP_3, KeyNumpad3, "NUMPAD3"},    {SDL_SCANCODE_KP_0, KeyNumpad0, "NUMPAD0"},
    {SDL_SCANCODE_KP_PERIOD, KeyDecimal, "DECIMAL"},
    {SDL_SCANCODE_F11, KeyF11, "F11"},             {SDL_SCANCODE_F12, KeyF12, "F12"},
    {SDL_SCANCODE_KP_ENTER, KeyNumpadEnter, "NUMPADENTER"},
    {SDL_SCANCODE_RCTRL, KeyRControl, "RCONTROL"}, {SDL_SCANCODE_KP_DIVIDE, KeyDivide, "DIVIDE"},
    {SDL_SCANCODE_RALT, KeyRAlt, "RALT"},          {SDL_SCANCODE_PAUSE, KeyPause, "PAUSE"},
    {SDL_SCANCODE_HOME, KeyHome, "HOME"},          {SDL_SCANCODE_UP, KeyUp, "UP"},
    {SDL_SCANCODE_PAGEUP, KeyPrior, "PRIOR"},      {SDL_SCANCODE_LEFT, KeyLeft, "LEFT"},
    {SDL_SCANCODE_RIGHT, KeyRight, "RIGHT"},       {SDL_SCANCODE_END, KeyEnd, "END"},
    {SDL_SCANCODE_DOWN, KeyDown, "DOWN"},          {SDL_SCANCODE_PAGEDOWN, KeyNext, "NEXT"},
    {SDL_SCANCODE_INSERT, KeyInsert, "INSERT"},    {SDL_SCANCODE_DELETE, KeyDelete, "DELETE"},
};

}  // namespace

// For example, SDL_SCANCODE_KP_ENTER finds its row and returns KeyNumpadEnter (0x9C).
int KitKeyFromScancode(int scancode) {
  for (const KeyEntry& k : kKeys)
    if (k.scancode == scancode) return k.kitKey;
  // 0 is not a kit key code, because the lowest one is KeyEscape at 0x01. A scancode with no row,
  // such as SDL_SCANCODE_F13, therefore maps to "no key".
  return 0;
}

// Table names are tried before the aliases. "return" matches a row directly, while "enter" misses
// every row and is then caught by the alias below, which also gives KeyReturn (0x1C).
int KitKeyFromName(const char* name) {
  if (!name) return -1;
  for (const KeyEntry& k : kKeys)
    if (strcasecmp(k.name, name) == 0) return k.kitKey;
  // Common spellings beside the kit's own names.
  if (strcasecmp(name, "ENTER") == 0) return KeyReturn;
  // "ESCAPE" is already matched by the table; this covers only the short form.
  if (strcasecmp(name, "ESC") == 0) return KeyEscape;
  return -1;
}

int PadButtonFromName(const char* name) {
  if (!name) return -1;
  // SDL turns the name into a button index; any name it does not know comes back as
  // SDL_CONTROLLER_BUTTON_INVALID.
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name);
  // The invalid result is turned into -1 so that callers see the same failure value as
  // KitKeyFromName gives.
  return button == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(button);
}

int PadAxisFromName(const char* name) {
  if (!name) return -1;
  // Works like PadButtonFromName, but for axis names such as "leftx".
  const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name);
  return axis == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(axis);
}

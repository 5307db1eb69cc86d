// The kit's key codes (DirectInput scan codes) for SDL scancodes, and the names scripts use.
#pragma once

// The kit key code of an SDL scancode, or 0 when the kit has none.
int KitKeyFromScancode(int scancode);
// The kit key code named by a script ("Z", "RETURN", "LSHIFT", "F5"...), case-insensitive; -1 when
// unknown.
int KitKeyFromName(const char* name);
// The gamepad button or axis named by a script ("a", "start", "dpleft", "leftshoulder"...;
// "leftx", "lefty"...), as SDL names them; -1 when unknown.
int PadButtonFromName(const char* name);
int PadAxisFromName(const char* name);

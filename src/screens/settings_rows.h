// The rows of the settings screen, top to bottom: what each changes and how its value reads. A
// setting added later is one more row here (and its key in settings_text.cpp); the screen has
// room for eight.
#pragma once

struct SettingsRow {
  int label;               // SettingsTextId
  int help[3];             // up to three lines of help, -1 for none
  bool volume;             // a volume: the help tells when --mute silences it
  int sound;               // SndSE number played after a change (at the new effects' volume)
  void (*change)(int step);         // -1 (Left) or +1 (Right, Z, Return); applied at once
  void (*drawValue)(int x, int y);  // the value, its text's top-left at (x, y)
};

constexpr int kSettingsRowsRoom = 8;

int SettingsRowCount();
// Row `row` (0..SettingsRowCount() - 1).
const SettingsRow& SettingsRowAt(int row);

// Every setting, registered once: its key and value in Settings.txt, its row on the settings screen
// in both languages, and what a change does at once. The file's reader and writer
// (settings_text.cpp) and the settings screen (screens/settings_screen.cpp) go through this table;
// neither names a setting of its own.
//
// Adding a setting:
//   1. its field in SettingsRecord (settings_record.h); the field's initialiser is its default,
//      which a file without the key leaves in place;
//   2. one row in kRows (settings_rows.cpp), where it is to stand in the file and on the screen:
//      - key, field, format: the key in Settings.txt and how its value is written: Word (one of
//        `words`, the field holding the word's index), Number (clamped to low..high) or Size
//        (`field` x `second`, each clamped to low..high);
//      - label, help, show, values: its row on the screen, in Japanese and English. A row without a
//        label is in the file only. Words and WindowSizeWords rows name each value in `values`, one
//        for each of `words`, and Left and Right go round them; a Gauge row is a volume-like
//        number that Left and Right step by kVolumeStep within low..high;
//      - apply: what the change does at once beyond the record (the kit, the save record), in
//        settings_apply.cpp when it needs a new function; sound: the effect played after it;
//   3. the key in docs/settings.md. The tests that spell out whole files (test_settings_text.cpp,
//      test_settings_screen.cpp) gain its line; the round trips' comparisons
//      (test_settings_text.cpp, fuzz/fuzz_settings.cpp) and the runner's dump
//      (runner/run_report_screens.cpp) name each field, and take the new one to cover it.
// The table is checked as it compiles: keys unique, each value named, each gauge a number.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/assets.h"
#include "language/language.h"
#include "settings/settings_record.h"

// How a value is written in Settings.txt.
enum class SettingFormat {
  Word,    // one of the row's words, by the field's index among them
  Number,  // a decimal integer, clamped to low..high when read
  Size,    // "WIDTHxHEIGHT": field and second, each clamped to low..high
};

// How the settings screen shows a row's value, and how Left and Right change it.
enum class SettingShow {
  Words,            // the value's text; Left and Right go round the values
  WindowSizeWords,  // as Words, each text a format given the window's size ("%d x %d")
  Gauge,            // ten segments and the percentage; Left and Right step by kVolumeStep
};

struct SettingsRow {
  // The file.
  std::string_view key;
  int SettingsRecord::*field;
  SettingFormat format;
  std::span<const std::string_view> words = {};  // Word: the word of each value, from 0
  int low = 0, high = 0;                         // Number, Size: the range read values keep to
  int SettingsRecord::*second = nullptr;         // Size: the height
  // The screen: none without a label.
  BilingualText label = {};
  std::array<BilingualText, 3> help = {};       // up to three lines; the rest without text
  SettingShow show = SettingShow::Words;
  std::span<const BilingualText> values = {};   // Words, WindowSizeWords: each value's text
  bool volume = false;                          // the help tells when --mute silences it
  // The change: applied at once after the field changed (null: the field is all), then the
  // effect SndSE `sound` plays at the effects' new volume.
  void (*apply)() = nullptr;
  int sound = kSoundCursor;

  constexpr bool OnScreen() const { return label.japanese != nullptr; }
};

// The rows, in the file's order; those with a label are the screen's, top to bottom.
std::span<const SettingsRow> SettingsRows();

// For tests: puts `rows` in place of the game's (to show the screen with more rows than fit), or
// the game's back when `rows` is empty. `rows` must outlive their use.
void ReplaceSettingsRowsForTests(std::span<const SettingsRow> rows);

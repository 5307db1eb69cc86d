/*
 * Puts the settings record into effect. LoadSettings builds it in layers at start-up: the save
 * record's display fields, then the settings file, then the command-line overrides, and it sets
 * the language before anything loads. The Apply functions hand window, volume, bomb-picture and
 * language values to the platform layer. The window, full-screen and bomb-picture change handlers
 * also copy their value into the save record. StoreSettings takes the current free-window size
 * before writing the file and shows an error box when the write fails.
 */
#include "settings/settings_apply.h"

#include <cmath>

#include "data/save_record.h"
#include "language/language.h"
#include "language/cp932.h"
#include "platform/kit.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"
#include "core/assets.h"

SettingsOverrides CommandLineSettings;

namespace {

// The save record's display fields as settings: any window size but the three is the kit's
// default (1.0), and any bomb variant but 0 and 1 is the third picture.
void TakeDisplayFieldsOfSave() {
  const SaveRecordLayout& s = SaveRecord;
  // A stored 7 falls outside the range and becomes WindowScaleFull. So does a stored 3, the free
  // window, which the save record never keeps.
  Settings.WindowSize = s.WindowSize >= WindowScaleFull && s.WindowSize <= WindowScaleSmall
                            ? s.WindowSize
                            : WindowScaleFull;
  Settings.FullScreen = s.FullScreen != 0 ? 1 : 0;
  // A stored 5 becomes variant 2.
  Settings.BombArtVariant = s.BombArtVariant == 0 || s.BombArtVariant == 1 ? s.BombArtVariant : 2;
}

// A scale of the command line: one of the three sizes, else a free window of that scale.
void TakeWindowScale(float scale) {
  for (int size = WindowScaleFull; size <= WindowScaleSmall; ++size) {
    // Compares with a tolerance, so a scale of 0.78125 picks WindowScaleMedium while 1.5 matches
    // no size.
    if (std::fabs(WindowScaleOf(size) - scale) < 1e-6f) {
      Settings.WindowSize = size;
      return;
    }
  }
  Settings.WindowSize = WindowFree;
  // A scale of 1.5 gives a free window of 1536 x 1152.
  Settings.FreeWindowWidth = static_cast<int>(std::lround(1024 * scale));
  Settings.FreeWindowHeight = static_cast<int>(std::lround(768 * scale));
}

constexpr BilingualText kWriteFailed = {
    "設定ファイルを書き込めませんでした。\n変えた設定は、ゲームを終えるまで有効です。\n[エンターを押してください]",
    "The settings file could not be written.\nYour changes last until you quit the game.\n[Press Enter]"};
constexpr BilingualText kWriteFailedCaption = {"設定エラー", "Settings error"};

void Show(const BilingualText& text, const BilingualText& caption) {
  // Pick chooses the text of the language in use, and both strings are converted to CP932 before
  // the box gets them.
  ShowMessageBox(Utf8ToCp932(text.Pick()).c_str(), Utf8ToCp932(caption.Pick()).c_str(),
                 MessageIconError);
}

void ApplyBombArt() { LoadBombArt(Settings.BombArtVariant); }

// Lifetime: the whole process; set by the game's start-up.
void (*gLanguageChanger)(int language) = nullptr;

}  // namespace

void LoadSettings() {
  TakeDisplayFieldsOfSave();
  Settings.Language = Language.Chosen;  // a file without the key keeps the language in use
  ReadSettingsFile(Settings);
  const SettingsOverrides& o = CommandLineSettings;
  // A field at its unset value (-1, or 0 for the scale) leaves the file's value in place.
  if (o.FullScreen >= 0) Settings.FullScreen = o.FullScreen;
  if (o.WindowScale > 0) TakeWindowScale(o.WindowScale);
  if (o.KeepSpeed >= 0) Settings.KeepSpeedOnSlowMachine = o.KeepSpeed;
  if (o.Language >= 0) Settings.Language = o.Language;
  Language.Chosen = Settings.Language;  // before the pictures and texts load
}

void ApplyWindowSettings() {
  if (Settings.WindowSize == WindowFree)
    GfxSetWindowFree(Settings.FreeWindowWidth, Settings.FreeWindowHeight);
  else
    GfxSetWindowScale(WindowScaleOf(Settings.WindowSize), -1.0f);
  // The kit's flag means windowed, so the full-screen setting is inverted.
  GfxSetWindowed(Settings.FullScreen == 0 ? 1 : 0);
}

void ApplyVolumes() {
  // Mute silences both channels without touching the stored volumes, so the file keeps them.
  const bool mute = CommandLineSettings.Mute != 0;
  SndSetVolume(mute ? 0 : Settings.EffectVolume);
  MusicSetVolume(mute ? 0 : Settings.MusicVolume);
}

void ApplyWindowSizeChange() {
  ApplyWindowSettings();
  // A free window has no save-record value, so the save keeps its last fixed size.
  if (Settings.WindowSize != WindowFree) SaveRecord.WindowSize = Settings.WindowSize;
}

void ApplyFullScreenChange() {
  ApplyWindowSettings();
  SaveRecord.FullScreen = Settings.FullScreen;
}

void ApplyBombArtChange() {
  ApplyBombArt();
  SaveRecord.BombArtVariant = Settings.BombArtVariant;
}

void ApplyLanguageChange() {
  // This is null until SetLanguageChanger runs; without it only the bomb picture is taken again.
  if (gLanguageChanger) gLanguageChanger(Settings.Language);
  ApplyBombArt();
}

void SetLanguageChanger(void (*change)(int language)) { gLanguageChanger = change; }

bool RememberFreeWindowSize() {
  if (Settings.WindowSize != WindowFree) return false;
  int width = 0, height = 0;
  GfxGetWindowSize(&width, &height);
  // Returns false when the window still has the recorded size.
  if (width == Settings.FreeWindowWidth && height == Settings.FreeWindowHeight) return false;
  Settings.FreeWindowWidth = width;
  Settings.FreeWindowHeight = height;
  return true;
}

void StoreSettings() {
  // Runs before the write so the file records the size the player dragged the window to; its
  // result is not needed here.
  RememberFreeWindowSize();
  if (!WriteSettingsFile(Settings))
    Show(kWriteFailed, kWriteFailedCaption);
}

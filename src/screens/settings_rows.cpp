#include "screens/settings_rows.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "data/save_record.h"
#include "language/language.h"
#include "platform/kit.h"
#include "settings/settings_apply.h"
#include "settings/settings_record.h"
#include "settings/settings_texts.h"
#include "core/assets.h"
#include "screens/language_change.h"

namespace {

constexpr int kGaugeSegments = 100 / kVolumeStep;
constexpr int kGaugePitch = 20;
constexpr int kPercentX = 208;  // the percentage, right of the gauge

// The value's text in cream with a dark shadow one pixel right and down, as the menus write.
void DrawValueText(int x, int y, const char* text) {
  GfxDrawText(x + 1, y + 1, text, GfxColour(0, 0, 0), 0);
  GfxDrawText(x, y, text, GfxColour(255, 243, 222), 0);
}

// `value` moved by `step` within 0..count-1, going round.
int Cycle(int value, int step, int count) { return ((value + step) % count + count) % count; }

// A volume one step of 10 up or down; a volume between steps lands on the next one.
int StepVolume(int volume, int step) {
  const int next = step > 0 ? (volume / kVolumeStep + 1) * kVolumeStep
                            : ((volume + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep;
  return std::clamp(next, 0, 100);
}

// The display settings also go into the save record's fields, so that the next progress save
// carries them (a free window has no value there).
void ChangeWindowSize(int step) {
  Settings.WindowSize = Cycle(Settings.WindowSize, step, kWindowSizeChoices);
  ApplyWindowSettings();
  if (Settings.WindowSize != WindowFree) SaveRecord.WindowSize = Settings.WindowSize;
}

void ChangeFullScreen(int) {
  Settings.FullScreen = Settings.FullScreen == 0 ? 1 : 0;
  ApplyWindowSettings();
  SaveRecord.FullScreen = Settings.FullScreen;
}

void ChangeMusicVolume(int step) {
  Settings.MusicVolume = StepVolume(Settings.MusicVolume, step);
  ApplyVolumes();
}

void ChangeEffectVolume(int step) {
  Settings.EffectVolume = StepVolume(Settings.EffectVolume, step);
  ApplyVolumes();
}

void ChangeBombArt(int step) {
  Settings.BombArtVariant = Cycle(Settings.BombArtVariant, step, kBombArtVariants);
  ApplyBombArt();
  SaveRecord.BombArtVariant = Settings.BombArtVariant;
}

void ChangeFrameRate(int) { Settings.ShowFrameRate = Settings.ShowFrameRate == 0 ? 1 : 0; }

void ChangeKeepSpeed(int) {
  Settings.KeepSpeedOnSlowMachine = Settings.KeepSpeedOnSlowMachine == 0 ? 1 : 0;
}

// The texts and the worded pictures change at once; the bomb picture is taken again in the new
// language's variant.
void ChangeLanguageSetting(int) {
  Settings.Language = Settings.Language == LanguageEnglish ? LanguageJapanese : LanguageEnglish;
  ChangeLanguage(Settings.Language);
  ApplyBombArt();
}

void DrawWindowSize(int x, int y) {
  static constexpr int kTexts[kWindowSizeChoices] = {TextWindowFull, TextWindowMedium,
                                                     TextWindowSmall, TextWindowFree};
  const int choice = std::clamp(Settings.WindowSize, 0, kWindowSizeChoices - 1);
  int width = 0, height = 0;
  GfxGetWindowSize(&width, &height);
  char text[96];
  std::snprintf(text, sizeof text, SettingsText(kTexts[choice]), width, height);
  DrawValueText(x, y, text);
}

void DrawOnOff(int x, int y, int on, int onText, int offText) {
  DrawValueText(x, y, SettingsText(on ? onText : offText));
}

void DrawFullScreen(int x, int y) { DrawOnOff(x, y, Settings.FullScreen, TextOn, TextOff); }
void DrawFrameRate(int x, int y) { DrawOnOff(x, y, Settings.ShowFrameRate, TextShown, TextHidden); }
// The row asks whether the game slows down: "する" while the speed is not kept.
void DrawKeepSpeed(int x, int y) {
  DrawOnOff(x, y, Settings.KeepSpeedOnSlowMachine, TextKeepSpeed, TextSlowDown);
}
void DrawLanguage(int x, int y) {
  DrawOnOff(x, y, Settings.Language == LanguageEnglish, TextEnglish, TextJapanese);
}

void DrawBombArt(int x, int y) {
  char text[64];
  std::snprintf(text, sizeof text, SettingsText(TextBombPicture), Settings.BombArtVariant + 1);
  DrawValueText(x, y, text);
}

// Ten segments, lit up to the volume, and the percentage.
void DrawGauge(int x, int y, int volume) {
  for (int k = 0; k < kGaugeSegments; ++k)
    GfxDrawImage(x + kGaugePitch * k, y - 3,
                 k * kVolumeStep < volume ? Assets.ImgSettingsGaugeOn : Assets.ImgSettingsGaugeOff, 1);
  char text[32];
  std::snprintf(text, sizeof text, SettingsText(TextPercent), volume);
  DrawValueText(x + kPercentX, y, text);
}

void DrawMusicVolume(int x, int y) { DrawGauge(x, y, Settings.MusicVolume); }
void DrawEffectVolume(int x, int y) { DrawGauge(x, y, Settings.EffectVolume); }

// The cursor's tick after a change; for the effects' volume the item chime, a sample of play.
constexpr int kTick = 1, kSample = 10;

constexpr SettingsRow kRows[] = {
    {TextWindowLabel, {TextWindowHelp1, TextWindowHelp2, TextWindowHelp3}, false, kTick,
     ChangeWindowSize, DrawWindowSize},
    {TextFullScreenLabel, {TextFullScreenHelp1, TextFullScreenHelp2, TextFullScreenHelp3}, false,
     kTick, ChangeFullScreen, DrawFullScreen},
    {TextMusicLabel, {TextMusicHelp1, TextMusicHelp2, -1}, true, kTick, ChangeMusicVolume,
     DrawMusicVolume},
    {TextEffectLabel, {TextEffectHelp1, TextEffectHelp2, -1}, true, kSample, ChangeEffectVolume,
     DrawEffectVolume},
    {TextBombLabel, {TextBombHelp1, TextBombHelp2, -1}, false, kTick, ChangeBombArt, DrawBombArt},
    {TextFrameRateLabel, {TextFrameRateHelp1, TextFrameRateHelp2, -1}, false, kTick,
     ChangeFrameRate, DrawFrameRate},
    {TextLanguageLabel, {TextLanguageHelp1, TextLanguageHelp2, -1}, false, kTick,
     ChangeLanguageSetting, DrawLanguage},
    {TextKeepSpeedLabel, {TextKeepSpeedHelp1, TextKeepSpeedHelp2, TextKeepSpeedHelp3}, false,
     kTick, ChangeKeepSpeed, DrawKeepSpeed},
};
static_assert(std::size(kRows) <= kSettingsRowsRoom, "the screen has room for eight rows");

}  // namespace

int SettingsRowCount() { return static_cast<int>(std::size(kRows)); }

const SettingsRow& SettingsRowAt(int row) {
  return kRows[std::clamp(row, 0, SettingsRowCount() - 1)];
}

#include "screens/settings_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "language/cp932.h"
#include "platform/kit.h"
#include "settings/settings_apply.h"
#include "settings/settings_record.h"
#include "settings/settings_rows.h"
#include "core/assets.h"
#include "core/shell_state.h"

namespace {

// The layout of the background picture (image/Settings/Back.jpg): the rows' plates from (60, 140)
// one every 56 pixels, the preview's frame on the right at the top, the help's frame below it.
constexpr int kRowX = 60, kRowTop = 140, kRowPitch = 56, kRowHeight = 44;
constexpr int kLabelX = 84, kValueX = 392, kTextDown = 14;
constexpr int kPreviewX = 848, kPreviewY = 236;
constexpr double kPreviewScale = 0.3;
constexpr int kHelpX = 708, kHelpTop = 394, kHelpPitch = 24;  // lines up to x 988
// The volume gauge: ten segments, the percentage right of them.
constexpr int kGaugeSegments = 100 / kVolumeStep;
constexpr int kGaugePitch = 20;
constexpr int kPercentX = 208;
// The scroll bar between the rows' plates and the panel's frame, while the rows outgrow the panel.
constexpr int kBarX = 665, kBarWidth = 5;
constexpr int kBarBottom = kRowTop + kRowPitch * (kSettingsRowsShown - 1) + kRowHeight;

int RowY(int slot) { return kRowTop + kRowPitch * slot; }

// The rows on the screen: the registered rows with a label, in order.
int ScreenRowCount() {
  return static_cast<int>(std::ranges::count_if(SettingsRows(), &SettingsRow::OnScreen));
}

// Row `index` of the screen, or its last for an index past them.
const SettingsRow& ScreenRow(int index) {
  const SettingsRow* found = nullptr;
  for (const SettingsRow& row : SettingsRows()) {
    if (!row.OnScreen()) continue;
    found = &row;
    if (index-- == 0) break;
  }
  return *found;
}

// A text in the chosen language, in the CP932 the kit draws.
std::string Cp932(const BilingualText& text) { return Utf8ToCp932(text.Pick()); }

void DrawShadowedText(int x, int y, const std::string& text, unsigned colour) {
  GfxDrawText(x + 1, y + 1, text.c_str(), GfxColour(0, 0, 0), 0);
  GfxDrawText(x, y, text.c_str(), colour, 0);
}
// Labels and help in white; values in cream, as the menus write them.
void DrawWhite(int x, int y, const std::string& text) {
  DrawShadowedText(x, y, text, GfxColour(255, 255, 255));
}
void DrawCream(int x, int y, const std::string& text) {
  DrawShadowedText(x, y, text, GfxColour(255, 243, 222));
}

// Ten segments, lit up to the volume, and the percentage.
void DrawGauge(int x, int y, int volume) {
  for (int k = 0; k < kGaugeSegments; ++k) {
    const bool lit = k * kVolumeStep < volume;
    GfxDrawImage(x + kGaugePitch * k, y - 3,
                 lit ? Assets.ImgSettingsGaugeOn : Assets.ImgSettingsGaugeOff, 1);
  }
  DrawCream(x + kPercentX, y, std::to_string(volume) + "%");
}

void DrawValue(const SettingsRow& row, int x, int y) {
  const int value = Settings.*row.field;
  if (row.show == SettingShow::Gauge) {
    DrawGauge(x, y, value);
    return;
  }
  const int last = static_cast<int>(row.values.size()) - 1;
  const std::string text = Cp932(row.values[static_cast<size_t>(std::clamp(value, 0, last))]);
  if (row.show == SettingShow::Words) {
    DrawCream(x, y, text);
    return;
  }
  int width = 0, height = 0;
  GfxGetWindowSize(&width, &height);
  char sized[96];
  std::snprintf(sized, sizeof sized, text.c_str(), width, height);
  DrawCream(x, y, sized);
}

// The first row shown: the panel's window of rows moves only as far as keeps the cursor in it.
int FirstShownRow(int first, int cursor, int rows) {
  first = std::clamp(first, cursor - kSettingsRowsShown + 1, cursor);
  return std::clamp(first, 0, std::max(0, rows - kSettingsRowsShown));
}

// The bar's thumb stands for the rows shown, in the track as long as all of them.
void DrawScrollBar(int first, int rows) {
  const int track = kBarBottom - kRowTop;
  const int top = kRowTop + track * first / rows;
  const int bottom = kRowTop + track * (first + kSettingsRowsShown) / rows;
  GfxDrawBox(kBarX, kRowTop, kBarX + kBarWidth, kBarBottom, GfxColour(74, 46, 66), 1);
  GfxDrawBox(kBarX, top, kBarX + kBarWidth, bottom, GfxColour(255, 214, 120), 1);
}

// The panel's window of rows follows the cursor.
void ScrollRowsToCursor() {
  Settings.SettingsFirstRow =
      FirstShownRow(Settings.SettingsFirstRow, Settings.SettingsCursor, ScreenRowCount());
}

void DrawRows() {
  const int rows = ScreenRowCount();
  const int first = Settings.SettingsFirstRow;
  for (int slot = 0; slot < kSettingsRowsShown && first + slot < rows; ++slot) {
    const int y = RowY(slot);
    GfxDrawImage(kRowX, y, Assets.ImgSettingsRow, 1);
    const int row = first + slot;
    if (row == Settings.SettingsCursor) GfxDrawImage(kRowX, y, Assets.ImgSettingsCursor, 1);
    const SettingsRow& r = ScreenRow(row);
    DrawWhite(kLabelX, y + kTextDown, Cp932(r.label));
    DrawValue(r, kValueX, y + kTextDown);
  }
  if (rows > kSettingsRowsShown) DrawScrollBar(first, rows);
}

// The bomb picture as the bomb will show it, and the help of the selected row.
void DrawSidePanels() {
  GfxDrawImageRotated(kPreviewX, kPreviewY, kPreviewScale, 0.0, Assets.ImgLogo[kLogoBombCutIn], 1,
                      0);
  const SettingsRow& r = ScreenRow(Settings.SettingsCursor);
  int y = kHelpTop;
  for (const BilingualText& line : r.help) {
    if (!line.japanese) continue;
    DrawWhite(kHelpX, y, Cp932(line));
    y += kHelpPitch;
  }
  if (r.volume && CommandLineSettings.Mute)
    DrawWhite(kHelpX, y + kHelpPitch, Cp932(kSettingsMutedNote));
}

void MoveCursor(int step) {
  const int rows = ScreenRowCount();
  Settings.SettingsCursor = ((Settings.SettingsCursor + step) % rows + rows) % rows;
  SndPlay(Assets.SndSE[kSoundCursor], 1, 1);
}

// `value` moved by `step` within 0..count-1, going round.
int Cycle(int value, int step, int count) { return ((value + step) % count + count) % count; }

// A volume one step up or down within low..high; a volume between steps lands on the next one.
int StepGauge(int volume, int step, int low, int high) {
  const int next = step > 0 ? (volume / kVolumeStep + 1) * kVolumeStep
                            : ((volume + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep;
  return std::clamp(next, low, high);
}

void ChangeRow(int step) {
  const SettingsRow& r = ScreenRow(Settings.SettingsCursor);
  int& value = Settings.*r.field;
  value = r.show == SettingShow::Gauge ? StepGauge(value, step, r.low, r.high)
                                       : Cycle(value, step, static_cast<int>(r.words.size()));
  if (r.apply) r.apply();
  SndPlay(Assets.SndSE[r.sound], 1, 1);
}

void Leave() {
  StoreSettings();
  SndPlay(Assets.SndSE[kSoundConfirm], 1, 1);
  RequestScene(Settings.SettingsReturnScene, kKeepMusic);
}

}  // namespace

const BilingualText kSettingsMutedNote = {"今はミュート中です (--mute)。",
                                          "Muted for this run (--mute)."};

void OpenSettings(int returnScene) {
  Settings.SettingsReturnScene = returnScene;
  SndPlay(Assets.SndSE[kSoundConfirm], 1, 1);
  RequestScene(SceneSettings, kKeepMusic);
}

void SettingsFrame() {
  ScrollRowsToCursor();
  GfxDrawImage(0, 0, Assets.ImgSettingsBack, 0);
  DrawRows();
  DrawSidePanels();
  // Keys count once the screen has faded in, and no more once it is leaving.
  if (Shell.FadeLevel > 0 || Shell.FadeState == FadeOut) return;
  if (KeyPressed(KeyUp)) MoveCursor(-1);
  if (KeyPressed(KeyDown)) MoveCursor(1);
  if (KeyPressed(KeyLeft)) ChangeRow(-1);
  if (KeyPressed(KeyRight) || KeyPressed(KeyZ) || KeyPressed(KeyReturn)) ChangeRow(1);
  if (KeyPressed(KeyX)) Leave();
}

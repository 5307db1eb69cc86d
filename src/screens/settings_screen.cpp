#include "screens/settings_screen.h"

#include "platform/kit.h"
#include "settings/settings_apply.h"
#include "settings/settings_record.h"
#include "screens/settings_rows.h"
#include "settings/settings_texts.h"
#include "core/assets.h"
#include "core/shell_state.h"

namespace {

// The layout of the background picture (image/Settings/Back.jpg): the rows' plates from (60, 140)
// one every 56 pixels, the preview's frame on the right at the top, the help's frame below it.
constexpr int kRowX = 60, kRowTop = 140, kRowPitch = 56;
constexpr int kLabelX = 84, kValueX = 392, kTextDown = 14;
constexpr int kPreviewX = 845, kPreviewY = 236;
constexpr double kPreviewScale = 0.3;
constexpr int kHelpX = 716, kHelpTop = 394, kHelpPitch = 24;

int RowY(int row) { return kRowTop + kRowPitch * row; }

void DrawShadowedText(int x, int y, const char* text) {
  GfxDrawText(x + 1, y + 1, text, GfxColour(0, 0, 0), 0);
  GfxDrawText(x, y, text, GfxColour(255, 255, 255), 0);
}

void DrawRows() {
  for (int row = 0; row < SettingsRowCount(); ++row) {
    const int y = RowY(row);
    GfxDrawImage(kRowX, y, Assets.ImgSettingsRow, 1);
    if (row == Settings.SettingsCursor) GfxDrawImage(kRowX, y, Assets.ImgSettingsCursor, 1);
    const SettingsRow& r = SettingsRowAt(row);
    DrawShadowedText(kLabelX, y + kTextDown, SettingsText(r.label));
    r.drawValue(kValueX, y + kTextDown);
  }
}

// The bomb picture as the bomb will show it, and the help of the selected row.
void DrawSidePanels() {
  GfxDrawImageRotated(kPreviewX, kPreviewY, kPreviewScale, 0.0, Assets.ImgLogo[14], 1, 0);
  const SettingsRow& r = SettingsRowAt(Settings.SettingsCursor);
  int y = kHelpTop;
  for (int line : r.help) {
    if (line < 0) continue;
    DrawShadowedText(kHelpX, y, SettingsText(line));
    y += kHelpPitch;
  }
  if (r.volume && CommandLineSettings.Mute) DrawShadowedText(kHelpX, y + kHelpPitch, SettingsText(TextMuted));
}

void MoveCursor(int step) {
  const int rows = SettingsRowCount();
  Settings.SettingsCursor = ((Settings.SettingsCursor + step) % rows + rows) % rows;
  SndPlay(Assets.SndSE[1], 1, 1);
}

void ChangeRow(int step) {
  const SettingsRow& r = SettingsRowAt(Settings.SettingsCursor);
  r.change(step);
  SndPlay(Assets.SndSE[r.sound], 1, 1);
}

void Leave() {
  StoreSettings();
  SndPlay(Assets.SndSE[2], 1, 1);
  RequestScene(Settings.SettingsReturnScene, -1);
}

}  // namespace

void OpenSettings(int returnScene) {
  Settings.SettingsReturnScene = returnScene;
  SndPlay(Assets.SndSE[2], 1, 1);
  RequestScene(SceneSettings, -1);
}

void SettingsFrame() {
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

// The settings screen's texts: written here in UTF-8, converted to CP932 once at start-up.
#pragma once

enum SettingsTextId : int {
  TextWindowLabel, TextFullScreenLabel, TextMusicLabel, TextEffectLabel, TextBombLabel,
  TextFrameRateLabel, TextKeepSpeedLabel,
  TextWindowFull, TextWindowMedium, TextWindowSmall, TextWindowFree,  // "... %d x %d"
  TextOn, TextOff, TextShown, TextHidden, TextBombPicture,            // "... %d"
  TextSlowDown, TextKeepSpeed,
  TextPercent,                                                        // "%d%%"
  TextWindowHelp1, TextWindowHelp2, TextWindowHelp3,
  TextFullScreenHelp1, TextFullScreenHelp2, TextFullScreenHelp3,
  TextMusicHelp1, TextMusicHelp2,
  TextEffectHelp1, TextEffectHelp2,
  TextBombHelp1, TextBombHelp2,
  TextFrameRateHelp1, TextFrameRateHelp2,
  TextKeepSpeedHelp1, TextKeepSpeedHelp2, TextKeepSpeedHelp3,
  TextMuted,
  kSettingsTextCount
};

// Fills the table; the texts are CP932 from then on.
void LoadSettingsTexts();
// Text `id` in CP932; "" before LoadSettingsTexts.
const char* SettingsText(int id);

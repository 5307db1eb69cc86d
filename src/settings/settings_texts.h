// The settings screen's texts in the language chosen: written here in UTF-8, converted to CP932
// at start-up and again when the language changes.
#pragma once

enum SettingsTextId : int {
  TextWindowLabel, TextFullScreenLabel, TextMusicLabel, TextEffectLabel, TextBombLabel,
  TextFrameRateLabel, TextLanguageLabel, TextKeepSpeedLabel,
  TextWindowFull, TextWindowMedium, TextWindowSmall, TextWindowFree,  // "... %d x %d"
  TextOn, TextOff, TextShown, TextHidden, TextBombPicture,            // "... %d"
  TextSlowDown, TextKeepSpeed,
  TextPercent,                                                        // "%d%%"
  TextJapanese, TextEnglish,  // each language's name in its own script
  TextWindowHelp1, TextWindowHelp2, TextWindowHelp3,
  TextFullScreenHelp1, TextFullScreenHelp2, TextFullScreenHelp3,
  TextMusicHelp1, TextMusicHelp2,
  TextEffectHelp1, TextEffectHelp2,
  TextBombHelp1, TextBombHelp2,
  TextFrameRateHelp1, TextFrameRateHelp2,
  TextLanguageHelp1, TextLanguageHelp2,
  TextKeepSpeedHelp1, TextKeepSpeedHelp2, TextKeepSpeedHelp3,
  TextMuted,
  kSettingsTextCount
};

// Fills the table in the language chosen; the texts are CP932 from then on.
void LoadSettingsTexts();
// Text `id` in CP932; "" before LoadSettingsTexts.
const char* SettingsText(int id);

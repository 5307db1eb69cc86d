// The asset catalogue: every picture, sprite sheet, model and sound effect, loaded once at
// start-up into handles that stay valid until the program ends (-1 for a file that failed, once
// the loads in the background are complete).
#pragma once

constexpr int kSoundCount = 22;

// Lifetime: the whole run; filled by LoadAssets.
struct AssetHandles {
  int ImgError = -1;
  int ImgBullet[26];
  int ImgKuria01 = -1, ImgKuria02 = -1, ImgKuria03 = -1;
  int ImgZin01 = -1, ImgZin02 = -1, ImgZin03 = -1, ImgZin04 = -1;
  int ImgScoreBoard1 = -1, ImgScoreBoard2 = -1, ImgScoreBoard3 = -1;
  int ImgTaku01 = -1, ImgTaku02 = -1, ImgTaku03 = -1;
  int ImgStageBack[8];  // [0] ImgStageBack00, the editor's; 1..7 the playfield backgrounds
  int ImgBall = -1, ImgBall2 = -1;
  int ImgPlayer1 = -1, ImgPlayer2 = -1, ImgPlayer3 = -1, ImgPlayer4 = -1;
  int SheetBlock[300];
  // ImgLogo[n] is ImgLogoNN (there is no 04, 40 or 41: those files are alternatives for 14).
  int ImgLogo[43];
  int ImgLoading = -1;
  int ImgComment[4];
  int ImgSetumei[5];
  int ModelMenu[5];
  int ModelObject[8];
  int SheetDigitBig[10];
  int SheetDigitA[10];
  int SheetDigitB[10];
  int ImgFpsLabel = -1, ImgFpsPointFast = -1, ImgFpsPointSlow = -1;
  int ImgNom6 = -1;
  // The settings screen (image/Settings) and the quest progress plate of the play's HUD.
  int ImgSettingsBack = -1, ImgSettingsRow = -1, ImgSettingsCursor = -1;
  int ImgSettingsGaugeOn = -1, ImgSettingsGaugeOff = -1;
  int ImgQuestProgress = -1;
  // The stage editor's added buttons (in EditorButton order), its markers (the chosen tool, the
  // stage check's outlines by finding, a rectangle's cells) and its legend box.
  int SheetEditorTool[8];
  int SheetEditorMark[5];
  int ImgEditorLegend = -1;
  int SndSE[kSoundCount + 1];  // SndSE[n] is SndSE0nn, n = 1..kSoundCount
};

extern AssetHandles Assets;

// Shows the loading picture, then asks for the whole catalogue: the first scene's assets first,
// then the rest in the catalogue's order, with the bomb cut-in of `bombArtVariant`. The pictures
// and sounds finish in the background.
void LoadAssets(int bombArtVariant);
// Waits until the catalogue is complete and puts the handles of files that failed back to -1.
// The first scene switch calls it, so every later scene finds the catalogue complete.
void FinishLoadingAssets();
// Stops the music and starts tune `index` (0..10); any other index only stops it.
void PlayMusicByIndex(int index);
// The file of tune `index`, or null outside 0..10.
const char* MusicPath(int index);
// The bomb cut-in picture of `variant` (0, 1, 2: the save record's BombArtVariant) as ImgLogo14,
// in place of the one loaded before, if any.
void LoadBombArt(int variant);
// The file of sound effect `n`, or null outside 1..kSoundCount.
const char* SoundPath(int n);
// Puts every handle back to -1 (the state before LoadAssets).
void ResetAssetHandles();

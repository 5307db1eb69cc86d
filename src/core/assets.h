// The asset catalogue: every picture, sprite sheet, model and sound effect, loaded once at
// start-up into handles that stay valid until the program ends (-1 for a file that failed, once
// the loads in the background are complete).
#pragma once

constexpr int kSoundCount = 22;

// The pictures of ImgLogo, by what they show (ImgLogo[n] is the file LogoNN).
constexpr int kLogoMenuTitle = 1;
constexpr int kLogoMenuOrnament = 2;        // hangs from the main menu's bottom edge and swings
constexpr int kLogoMenuBackground = 3;
constexpr int kLogoStageCard = 5;           // a built-in stage's card on the stage select
constexpr int kLogoSideStrip = 6;           // the stage select's scrolling side strips
constexpr int kLogoLaunchHint = 7;          // launches only from the bar's bottom row
constexpr int kLogoPanelBand = 8;           // the band under the stage select's captions
constexpr int kLogoStageLocked = 9;
constexpr int kLogoChooseStage = 10;
constexpr int kLogoScoreCaptions = 11;
constexpr int kLogoBombIcon = 12;
constexpr int kLogoBombPanel = 13;
constexpr int kLogoBombCutIn = 14;          // one of three pictures (LoadBombArt)
constexpr int kLogoBombStrip = 15;
constexpr int kLogoBombCircle = 16;
constexpr int kLogoInvincibleStar = 17;
constexpr int kLogoLaser = 18;
constexpr int kLogoEmblem = 19;
constexpr int kLogoTitle = 20;
constexpr int kLogoMenuBadge = 21;          // the main menu's bobbing badge of the controls
constexpr int kLogoAdvisor = 22;
constexpr int kLogoStageSelectKeys = 23;
constexpr int kLogoAdvisorTextBox = 24;
constexpr int kLogoAdvisorTalking = 25;
constexpr int kLogoLevelUp = 26;
constexpr int kLogoBubble = 27;
constexpr int kLogoQuestBackground = 28;
constexpr int kLogoQuestPanel = 29;
constexpr int kLogoQuestStamp = 30;
constexpr int kLogoQuestKeys = 31;
constexpr int kLogoQuestAccepted = 32;
constexpr int kLogoActiveQuestMark = 33;
constexpr int kLogoQuestStageCard = 34;
constexpr int kLogoLockedPaletteCell = 35;  // the editor's palette cell of a kind not yet open
constexpr int kLogoFade = 36;               // the darkening of a scene change
constexpr int kLogoLastLifeWarning = 37;
constexpr int kLogoQuestMaster = 38;
constexpr int kLogoEndingRoll = 39;
constexpr int kLogoPlayKeys = 42;           // the key guide over the playfield's top strip

// The sound effects of SndSE, by what they mark (SndSE[n] is the file SE0nn).
constexpr int kSoundCursor = 1;
constexpr int kSoundConfirm = 2;            // a choice made, or a way back taken
constexpr int kSoundEditorClick = 3;
constexpr int kSoundBall = 4;
constexpr int kSoundLaunchHint = 5;
constexpr int kSoundPattern = 6;            // a bullet pattern starts
constexpr int kSoundBarHit = 7;
constexpr int kSoundClearJingle = 8;
constexpr int kSoundGameOverJingle = 9;
constexpr int kSoundItem = 10;
constexpr int kSoundBombStart = 11;
constexpr int kSoundBombBlast = 12;
constexpr int kSoundPowerRunningOut = 13;  // the power mode's last three seconds
constexpr int kSoundLaser = 14;
constexpr int kSoundEmblem = 15;
constexpr int kSoundTyping = 16;
constexpr int kSoundLevelUp = 17;
constexpr int kSoundPageTurn = 18;
constexpr int kSoundQuestDone = 19;         // swells while the board waits to stamp the quest
constexpr int kSoundQuestAccepted = 20;
constexpr int kSoundQuestStamp = 21;
constexpr int kSoundRefused = 22;

// The tunes, PlayMusicByIndex's numbers (tune n is the file BGM n + 1).
constexpr int kMainMenuMusic = 0;
constexpr int kStageSelectMusic = 1;
constexpr int kEditorMusic = 2;
constexpr int kFirstStagesMusic = 3;        // stages 1..10; each next ten to 40 the next tune
constexpr int kQuestBoardMusic = 7;
constexpr int kStageFileMusic = 8;          // stage files and quest stages
constexpr int kLastStagesMusic = 9;         // stages 41..50
constexpr int kEndingMusic = 10;            // plays once
constexpr int kMusicCount = 11;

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
// Stops the music and starts tune `index` (0..kMusicCount-1); any other index only stops it.
void PlayMusicByIndex(int index);
// The file of tune `index`, or null outside 0..kMusicCount-1.
const char* MusicPath(int index);
// The bomb cut-in picture of `variant` (0, 1, 2: the save record's BombArtVariant) as
// ImgLogo[kLogoBombCutIn], in place of the one loaded before, if any.
void LoadBombArt(int variant);
// The file of sound effect `n`, or null outside 1..kSoundCount.
const char* SoundPath(int n);
// Puts every handle back to -1 (the state before LoadAssets).
void ResetAssetHandles();

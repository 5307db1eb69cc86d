/*
 * Loads the game's pictures, tile sheets, 3D models and sound effects through the platform kit
 * into the global Assets table of handles, naming each image after its field. EmptyHandles starts
 * the handle arrays at -1 so a slot not yet loaded reads as absent, which LoadBombArt relies on to
 * choose between loading and replacing. LoadAssets first shows the loading picture, then loads
 * everything in one fixed order; it reads Settings.BombArtVariant, so the settings must be read
 * before it runs. MusicPath and SoundPath map indices to file paths and give null outside their
 * ranges.
 */
#include "shell/assets.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/kit.h"
#include "settings/settings_record.h"

namespace {

// Only the arrays named here are filled with -1; the single handles keep the initialisers
// AssetHandles gives them. The generic lambda takes each array whatever its size.
AssetHandles EmptyHandles() {
  AssetHandles empty;
  auto clear = [](auto& array) { std::fill(std::begin(array), std::end(array), -1); };
  clear(empty.ImgBullet);
  clear(empty.ImgStageBack);
  clear(empty.SheetBlock);
  clear(empty.ImgLogo);
  clear(empty.ImgComment);
  clear(empty.ImgSetumei);
  clear(empty.ModelMenu);
  clear(empty.ModelObject);
  clear(empty.SheetDigitBig);
  clear(empty.SheetDigitA);
  clear(empty.SheetDigitB);
  clear(empty.SheetEditorTool);
  clear(empty.SheetEditorMark);
  clear(empty.SndSE);
  return empty;
}

// MusicPath's table holds this many files, indices 0 to 10.
constexpr int kMusicCount = 11;

// Loads with flag 0 and tags the handle with `name`; whatever GfxLoadImage returns is named and
// returned as it is.
int LoadNamedImage(const char* path, const char* name) {
  int handle = GfxLoadImage(path, 0);
  GfxSetImageName(handle, name);
  return handle;
}

// The file and the name are numbered apart because callers count files from 1 and slots from 0:
// fileNumber 1 with "Danmaku%03d.png" and nameNumber 0 give Danmaku001.png named ImgBullet[0].
// snprintf cuts anything longer than the buffers.
int LoadNumberedImage(const char* pathFormat, int fileNumber, const char* nameFormat,
                      int nameNumber) {
  char path[128], name[64];
  std::snprintf(path, sizeof path, pathFormat, fileNumber);
  std::snprintf(name, sizeof name, nameFormat, nameNumber);
  return LoadNamedImage(path, name);
}

// Cuts the picture into `count` tiles of w x h, `across` per row and `down` rows, into
// handles[0..count-1], and names each "name[i]"; `handles` must hold at least `count` entries.
void LoadSheet(const char* path, const char* name, int count, int across, int down, int w, int h,
               int* handles) {
  GfxLoadTiles(path, count, across, down, w, h, handles, 0);
  for (int i = 0; i < count; ++i) {
    char tileName[64];
    std::snprintf(tileName, sizeof tileName, "%s[%d]", name, i);
    GfxSetImageName(handles[i], tileName);
  }
}

// `n` picks both the file and the slot: n = 3 loads image/Menu/Logo03.jpg into ImgLogo[3], named
// ImgLogo03.
void LoadLogo(int n) {
  char path[64], name[32];
  // Logo03 (the main menu's background), Logo28 (the quest board's) and Logo36 (the fade
  // picture) are opaque JPEGs.
  const bool jpeg = n == 3 || n == 28 || n == 36;
  std::snprintf(path, sizeof path, jpeg ? "image/Menu/Logo%02d.jpg" : "image/Menu/Logo%02d.png", n);
  std::snprintf(name, sizeof name, "ImgLogo%02d", n);
  Assets.ImgLogo[n] = LoadNamedImage(path, name);
}

// The bomb cut-in file of a BombArtVariant.
const char* BombArtPath(int variant) {
  if (variant == 0) return "image/Menu/Logo41.png";
  if (variant == 1) return "image/Menu/Logo14.png";
  return "image/Menu/Logo40.png";
}

}  // namespace

AssetHandles Assets = EmptyHandles();

void ResetAssetHandles() { Assets = EmptyHandles(); }

// ImgLogo[14] holds the bomb art whichever file it comes from. Once loaded, a new variant replaces
// the picture behind the same handle, so anything holding the handle shows the new one; while the
// slot still holds -1 the picture is loaded and named ImgLogo14.
void LoadBombArt(int variant) {
  int& art = Assets.ImgLogo[14];
  if (art >= 0)
    GfxReplaceImage(art, BombArtPath(variant));
  else
    art = LoadNamedImage(BombArtPath(variant), "ImgLogo14");
}

// Index 0 to 10 gives BGM01 to BGM11.
const char* MusicPath(int index) {
  static const char* const kFiles[kMusicCount] = {
      "image/BGM/BGM01.mp3", "image/BGM/BGM02.mp3", "image/BGM/BGM03.mp3", "image/BGM/BGM04.mp3",
      "image/BGM/BGM05.mp3", "image/BGM/BGM06.mp3", "image/BGM/BGM07.mp3", "image/BGM/BGM08.mp3",
      "image/BGM/BGM09.mp3", "image/BGM/BGM10.mp3", "image/BGM/BGM11.mp3"};
  return index >= 0 && index < kMusicCount ? kFiles[index] : nullptr;
}

// Sounds count from 1: n gives kFiles[n - 1], so 0 or anything past kSoundCount gives null.
const char* SoundPath(int n) {
  static const char* const kFiles[kSoundCount] = {
      "image/SE/SE001.mp3", "image/SE/SE002.mp3", "image/SE/SE003.mp3", "image/SE/SE004.wav",
      "image/SE/SE005.mp3", "image/SE/SE006.wav", "image/SE/SE007.mp3", "image/SE/SE008.mp3",
      "image/SE/SE009.mp3", "image/SE/SE010.wav", "image/SE/SE011.mp3", "image/SE/SE012.wav",
      "image/SE/SE013.mp3", "image/SE/SE014.mp3", "image/SE/SE015.mp3", "image/SE/SE016.mp3",
      "image/SE/SE017.mp3", "image/SE/SE018.mp3", "image/SE/SE019.mp3", "image/SE/SE020.mp3",
      "image/SE/SE021.mp3", "image/SE/SE022.mp3"};
  return n >= 1 && n <= kSoundCount ? kFiles[n - 1] : nullptr;
}

// Both the file player and MIDI are stopped before anything starts. Index 10 (BGM11) passes 1 as
// MusicPlayFile's second argument, every other index 3; an index out of range only stops the
// music.
void PlayMusicByIndex(int index) {
  MusicStop();
  MusicStopMidi();
  if (const char* path = MusicPath(index)) MusicPlayFile(path, index == 10 ? 1 : 3);
}

void LoadAssets() {
  // Drawn straight from the file and presented before the long loading below, so it stays on
  // screen while that runs.
  GfxDrawImageFile(0, 0, "image/Menu/LOADING.jpg", 0);
  GfxPresent();

  for (int i = 0; i < 26; ++i)
    Assets.ImgBullet[i] = LoadNumberedImage("image/Danmaku/Danmaku%03d.png", i + 1,
                                            "ImgBullet[%d]", i);
  Assets.ImgKuria01 = LoadNamedImage("image/StageBack/kuria01.png", "ImgKuria01");
  Assets.ImgKuria02 = LoadNamedImage("image/StageBack/kuria02.png", "ImgKuria02");
  Assets.ImgKuria03 = LoadNamedImage("image/StageBack/kuria03.png", "ImgKuria03");
  Assets.ImgZin01 = LoadNamedImage("image/StageBack/Zin01.png", "ImgZin01");
  Assets.ImgZin02 = LoadNamedImage("image/StageBack/Zin02.png", "ImgZin02");
  Assets.ImgZin03 = LoadNamedImage("image/StageBack/Zin03.png", "ImgZin03");
  Assets.ImgZin04 = LoadNamedImage("image/StageBack/Zin04.png", "ImgZin04");
  Assets.ImgScoreBoard1 = LoadNamedImage("image/StageBack/ScoreBoard.png", "ImgScoreBoard1");
  Assets.ImgScoreBoard2 = LoadNamedImage("image/StageBack/ScoreBoard2.png", "ImgScoreBoard2");
  Assets.ImgScoreBoard3 = LoadNamedImage("image/StageBack/ScoreBoard3.png", "ImgScoreBoard3");
  Assets.ImgTaku01 = LoadNamedImage("image/StageBack/Taku01.png", "ImgTaku01");
  Assets.ImgTaku02 = LoadNamedImage("image/StageBack/Taku02.png", "ImgTaku02");
  Assets.ImgTaku03 = LoadNamedImage("image/StageBack/Taku03.png", "ImgTaku03");
  Assets.ImgStageBack[0] = LoadNamedImage("image/StageBack/StageBack00.jpg", "ImgStageBack00");
  for (int i = 1; i <= 7; ++i)
    Assets.ImgStageBack[i] = LoadNumberedImage("image/StageBack/StageBack%02d.png", i,
                                               "ImgStageBack%02d", i);
  Assets.ImgBall = LoadNamedImage("image/StageBack/ball.png", "ImgBall");
  Assets.ImgBall2 = LoadNamedImage("image/StageBack/ball2.png", "ImgBall2");
  Assets.ImgPlayer1 = LoadNamedImage("image/StageBack/Player.png", "ImgPlayer1");
  Assets.ImgPlayer2 = LoadNamedImage("image/StageBack/Player2.png", "ImgPlayer2");
  Assets.ImgPlayer3 = LoadNamedImage("image/StageBack/Player3.png", "ImgPlayer3");
  Assets.ImgPlayer4 = LoadNamedImage("image/StageBack/Player4.png", "ImgPlayer4");

  // 300 tiles of 32 x 32, ten across and thirty down.
  LoadSheet("image/StageBack/Block.png", "SheetBlock", 300, 10, 30, 32, 32, Assets.SheetBlock);

  // Logo04 is skipped, and slot 14 is left to LoadBombArt, which the loop's break at 13 and
  // restart at 15 make room for.
  for (int n = 1; n <= 13; ++n)
    if (n != 4) LoadLogo(n);
  // Reads the variant from the settings, so they must be read by now for the chosen picture to
  // show.
  LoadBombArt(Settings.BombArtVariant);
  for (int n = 15; n <= 19; ++n) LoadLogo(n);
  Assets.ImgLoading = LoadNamedImage("image/Menu/LOADING.jpg", "ImgLoading");
  for (int n = 20; n <= 39; ++n) LoadLogo(n);
  LoadLogo(42);

  for (int i = 0; i < 4; ++i)
    Assets.ImgComment[i] =
        LoadNumberedImage("image/Menu/Comment%02d.png", i + 1, "ImgComment[%d]", i);

  for (int i = 0; i < 5; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "image/3D/Menu%02d.mqo", i + 1);
    Assets.ModelMenu[i] = ModelLoad(path);
  }
  // Only the first three object models, object01 to object03, get depth testing and depth writing.
  for (int i = 0; i < 8; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "image/3D/object%02d.mqo", i + 1);
    Assets.ModelObject[i] = ModelLoad(path);
    if (i <= 2) {
      ModelSetDepthTest(Assets.ModelObject[i], 1);
      ModelSetDepthWrite(Assets.ModelObject[i], 1);
    }
  }

  for (int i = 0; i < 5; ++i)
    Assets.ImgSetumei[i] =
        LoadNumberedImage("image/Menu/Setumei%02d.png", i + 1, "ImgSetumei[%d]", i);

  // Each digit sheet is ten tiles in a single row.
  LoadSheet("image/Menu/Suuzi01.png", "SheetDigitBig", 10, 10, 1, 70, 80, Assets.SheetDigitBig);
  LoadSheet("image/FPS/Nom1.png", "SheetDigitA", 10, 10, 1, 30, 40, Assets.SheetDigitA);
  LoadSheet("image/FPS/Nom2.png", "SheetDigitB", 10, 10, 1, 30, 40, Assets.SheetDigitB);

  Assets.ImgFpsLabel = LoadNamedImage("image/FPS/Nom3.png", "ImgFpsLabel");
  Assets.ImgFpsPointFast = LoadNamedImage("image/FPS/Nom4.png", "ImgFpsPointFast");
  Assets.ImgFpsPointSlow = LoadNamedImage("image/FPS/Nom5.png", "ImgFpsPointSlow");
  Assets.ImgNom6 = LoadNamedImage("image/FPS/Nom6.png", "ImgNom6");

  Assets.ImgSettingsBack = LoadNamedImage("image/Settings/Back.jpg", "ImgSettingsBack");
  Assets.ImgSettingsRow = LoadNamedImage("image/Settings/Row.png", "ImgSettingsRow");
  Assets.ImgSettingsCursor = LoadNamedImage("image/Settings/Cursor.png", "ImgSettingsCursor");
  Assets.ImgSettingsGaugeOn = LoadNamedImage("image/Settings/GaugeOn.png", "ImgSettingsGaugeOn");
  Assets.ImgSettingsGaugeOff = LoadNamedImage("image/Settings/GaugeOff.png", "ImgSettingsGaugeOff");
  Assets.ImgQuestProgress = LoadNamedImage("image/StageBack/QuestProgress.png", "ImgQuestProgress");

  LoadSheet("image/StageBack/EditorTool.png", "SheetEditorTool", 8, 8, 1, 32, 32,
            Assets.SheetEditorTool);
  LoadSheet("image/StageBack/EditorMark.png", "SheetEditorMark", 5, 5, 1, 32, 32,
            Assets.SheetEditorMark);
  Assets.ImgEditorLegend = LoadNamedImage("image/StageBack/EditorLegend.png", "ImgEditorLegend");

  // Sounds are stored from SndSE[1] to SndSE[kSoundCount], so that array needs kSoundCount + 1
  // slots; SndSE[0] keeps the -1 of EmptyHandles.
  for (int n = 1; n <= kSoundCount; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "SndSE%03d", n);
    Assets.SndSE[n] = SndLoad(SoundPath(n), 3, -1);
    SndSetName(Assets.SndSE[n], name);
  }
}

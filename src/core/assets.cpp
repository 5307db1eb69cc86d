/*
 * Fills the global Assets catalogue from the image/ tree: pictures, tile sheets, models and sound
 * effects, each by a fixed path and a debug name. Every handle starts at -1, and each picture and
 * sound loader skips a slot that already holds a value. That lets LoadAssets ask for the first
 * scene's files first and then walk the whole catalogue, repeats included, without asking for a
 * picture or sound twice. LoadAssets makes these requests in the background, and
 * FinishLoadingAssets must follow before handles are relied on. ForEachImageHandle is the one list
 * of picture handles that EmptyHandles and FinishLoadingAssets both walk.
 */
#include "core/assets.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/kit.h"

namespace {

// Calls `fn` with every picture handle of the catalogue (sheet tiles one by one).
template <typename Fn>
void ForEachImageHandle(AssetHandles& a, Fn fn) {
  // A new picture field or array must be added to this walk, or EmptyHandles never sets it to -1
  // and FinishLoadingAssets never checks it.
  auto each = [&fn](auto& array) { std::for_each(std::begin(array), std::end(array), fn); };
  fn(a.ImgError);
  each(a.ImgBullet);
  for (int* h : {&a.ImgKuria01, &a.ImgKuria02, &a.ImgKuria03, &a.ImgZin01, &a.ImgZin02,
                 &a.ImgZin03, &a.ImgZin04, &a.ImgScoreBoard1, &a.ImgScoreBoard2,
                 &a.ImgScoreBoard3, &a.ImgTaku01, &a.ImgTaku02, &a.ImgTaku03, &a.ImgBall,
                 &a.ImgBall2, &a.ImgPlayer1, &a.ImgPlayer2, &a.ImgPlayer3, &a.ImgPlayer4,
                 &a.ImgLoading, &a.ImgFpsLabel, &a.ImgFpsPointFast, &a.ImgFpsPointSlow, &a.ImgNom6,
                 &a.ImgEditorLegend, &a.ImgSettingsBack, &a.ImgSettingsRow, &a.ImgSettingsCursor,
                 &a.ImgSettingsGaugeOn, &a.ImgSettingsGaugeOff, &a.ImgQuestProgress})
    fn(*h);
  each(a.ImgStageBack);
  each(a.SheetBlock);
  each(a.ImgLogo);
  each(a.ImgComment);
  each(a.ImgSetumei);
  each(a.SheetDigitBig);
  each(a.SheetDigitA);
  each(a.SheetDigitB);
  each(a.SheetEditorTool);
  each(a.SheetEditorMark);
}

// The arrays have no member initialisers, so this walk is what puts their slots at -1. Models and
// sounds are outside ForEachImageHandle, so they are cleared separately below.
AssetHandles EmptyHandles() {
  AssetHandles empty;
  ForEachImageHandle(empty, [](int& h) { h = -1; });
  auto clear = [](auto& array) { std::fill(std::begin(array), std::end(array), -1); };
  clear(empty.ModelMenu);
  clear(empty.ModelObject);
  clear(empty.SndSE);
  return empty;
}

// Each loader fills a handle that no earlier load has given: the first scene's assets are asked
// for first, and the catalogue's walk in its own order then passes over them.
void LoadImage(int& handle, const char* path, const char* name) {
  // Any value other than -1, even one from an earlier load, counts as already asked for.
  if (handle != -1) return;
  handle = GfxLoadImage(path, 0);
  GfxSetImageName(handle, name);
}

void LoadNumberedImage(int& handle, const char* pathFormat, int fileNumber,
                       const char* nameFormat, int nameNumber) {
  // The file number and the name number are separate. For the bullets, fileNumber 1 and nameNumber
  // 0 give "image/Danmaku/Danmaku001.png" and "ImgBullet[0]".
  char path[128], name[64];
  std::snprintf(path, sizeof path, pathFormat, fileNumber);
  std::snprintf(name, sizeof name, nameFormat, nameNumber);
  LoadImage(handle, path, name);
}

void LoadSheet(const char* path, const char* name, int count, int across, int down, int w, int h,
               int* handles) {
  // Only the first tile is tested, since GfxLoadTiles fills all `count` handles in one call. The
  // names follow the array index, e.g. "SheetBlock[0]".."SheetBlock[299]".
  if (handles[0] != -1) return;
  GfxLoadTiles(path, count, across, down, w, h, handles, 0);
  for (int i = 0; i < count; ++i) {
    char tileName[64];
    std::snprintf(tileName, sizeof tileName, "%s[%d]", name, i);
    GfxSetImageName(handles[i], tileName);
  }
}

void LoadLogo(int n) {
  char path[64], name[32];
  // The backgrounds of the main menu and the quest board and the fade picture are opaque JPEGs.
  const bool jpeg = n == kLogoMenuBackground || n == kLogoQuestBackground || n == kLogoFade;
  // n = 3 gives "image/Menu/Logo03.jpg" and the name "ImgLogo03"; n = 20 gives
  // "image/Menu/Logo20.png".
  std::snprintf(path, sizeof path, jpeg ? "image/Menu/Logo%02d.jpg" : "image/Menu/Logo%02d.png", n);
  std::snprintf(name, sizeof name, "ImgLogo%02d", n);
  LoadImage(Assets.ImgLogo[n], path, name);
}

void LoadSound(int n) {
  if (Assets.SndSE[n] != -1) return;
  char name[32];
  // n = 4 gives the name "SndSE004", and SoundPath(4) is "image/SE/SE004.wav".
  std::snprintf(name, sizeof name, "SndSE%03d", n);
  Assets.SndSE[n] = SndLoad(SoundPath(n), 3, -1);
  SndSetName(Assets.SndSE[n], name);
}

// The bomb cut-in file of a BombArtVariant.
const char* BombArtPath(int variant) {
  // Any variant other than 0 or 1 falls through to Logo40. The files Logo40 and Logo41 are reached
  // only through here, never through LoadLogo.
  if (variant == 0) return "image/Menu/Logo41.png";
  if (variant == 1) return "image/Menu/Logo14.png";
  return "image/Menu/Logo40.png";
}

// What the first scene draws and plays: the logo intro's pictures and sound, the fade's picture
// and the frame-rate read-out.
void LoadFirstSceneAssets() {
  // Everything loaded here is asked for again by LoadCatalogue, where those calls return at once.
  LoadImage(Assets.ImgLoading, "image/Menu/LOADING.jpg", "ImgLoading");
  LoadLogo(kLogoTitle);
  LoadLogo(kLogoEmblem);
  LoadSound(kSoundEmblem);
  LoadLogo(kLogoFade);
  LoadSheet("image/FPS/Nom1.png", "SheetDigitA", 10, 10, 1, 30, 40, Assets.SheetDigitA);
  LoadSheet("image/FPS/Nom2.png", "SheetDigitB", 10, 10, 1, 30, 40, Assets.SheetDigitB);
  LoadImage(Assets.ImgFpsLabel, "image/FPS/Nom3.png", "ImgFpsLabel");
  LoadImage(Assets.ImgFpsPointFast, "image/FPS/Nom4.png", "ImgFpsPointFast");
  LoadImage(Assets.ImgFpsPointSlow, "image/FPS/Nom5.png", "ImgFpsPointSlow");
}

// The whole catalogue in its order.
void LoadCatalogue(int bombArtVariant) {
  for (int i = 0; i < 26; ++i)
    LoadNumberedImage(Assets.ImgBullet[i], "image/Danmaku/Danmaku%03d.png", i + 1,
                      "ImgBullet[%d]", i);
  LoadImage(Assets.ImgKuria01, "image/StageBack/kuria01.png", "ImgKuria01");
  LoadImage(Assets.ImgKuria02, "image/StageBack/kuria02.png", "ImgKuria02");
  LoadImage(Assets.ImgKuria03, "image/StageBack/kuria03.png", "ImgKuria03");
  LoadImage(Assets.ImgZin01, "image/StageBack/Zin01.png", "ImgZin01");
  LoadImage(Assets.ImgZin02, "image/StageBack/Zin02.png", "ImgZin02");
  LoadImage(Assets.ImgZin03, "image/StageBack/Zin03.png", "ImgZin03");
  LoadImage(Assets.ImgZin04, "image/StageBack/Zin04.png", "ImgZin04");
  LoadImage(Assets.ImgScoreBoard1, "image/StageBack/ScoreBoard.png", "ImgScoreBoard1");
  LoadImage(Assets.ImgScoreBoard2, "image/StageBack/ScoreBoard2.png", "ImgScoreBoard2");
  LoadImage(Assets.ImgScoreBoard3, "image/StageBack/ScoreBoard3.png", "ImgScoreBoard3");
  LoadImage(Assets.ImgTaku01, "image/StageBack/Taku01.png", "ImgTaku01");
  LoadImage(Assets.ImgTaku02, "image/StageBack/Taku02.png", "ImgTaku02");
  LoadImage(Assets.ImgTaku03, "image/StageBack/Taku03.png", "ImgTaku03");
  LoadImage(Assets.ImgStageBack[0], "image/StageBack/StageBack00.jpg", "ImgStageBack00");
  for (int i = 1; i <= 7; ++i)
    LoadNumberedImage(Assets.ImgStageBack[i], "image/StageBack/StageBack%02d.png", i,
                      "ImgStageBack%02d", i);
  LoadImage(Assets.ImgBall, "image/StageBack/ball.png", "ImgBall");
  LoadImage(Assets.ImgBall2, "image/StageBack/ball2.png", "ImgBall2");
  LoadImage(Assets.ImgPlayer1, "image/StageBack/Player.png", "ImgPlayer1");
  LoadImage(Assets.ImgPlayer2, "image/StageBack/Player2.png", "ImgPlayer2");
  LoadImage(Assets.ImgPlayer3, "image/StageBack/Player3.png", "ImgPlayer3");
  LoadImage(Assets.ImgPlayer4, "image/StageBack/Player4.png", "ImgPlayer4");

  LoadSheet("image/StageBack/Block.png", "SheetBlock", 300, 10, 30, 32, 32, Assets.SheetBlock);

  // There is no Logo04 file. Slot 14 is the bomb cut-in, chosen by variant in LoadBombArt rather
  // than by number.
  for (int n = 1; n <= 13; ++n)
    if (n != 4) LoadLogo(n);
  LoadBombArt(bombArtVariant);
  for (int n = 15; n <= 19; ++n) LoadLogo(n);
  LoadImage(Assets.ImgLoading, "image/Menu/LOADING.jpg", "ImgLoading");
  for (int n = 20; n <= 39; ++n) LoadLogo(n);
  LoadLogo(42);

  for (int i = 0; i < 4; ++i)
    LoadNumberedImage(Assets.ImgComment[i], "image/Menu/Comment%02d.png", i + 1,
                      "ImgComment[%d]", i);

  // Models have no -1 guard like the pictures and sounds: each call of LoadCatalogue calls
  // ModelLoad for all thirteen.
  for (int i = 0; i < 5; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "image/3D/Menu%02d.mqo", i + 1);
    Assets.ModelMenu[i] = ModelLoad(path);
  }
  for (int i = 0; i < 8; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "image/3D/object%02d.mqo", i + 1);
    Assets.ModelObject[i] = ModelLoad(path);
    // Only object01..object03 get depth test and depth write switched on; the other five keep the
    // kit's defaults.
    if (i <= 2) {
      ModelSetDepthTest(Assets.ModelObject[i], 1);
      ModelSetDepthWrite(Assets.ModelObject[i], 1);
    }
  }

  for (int i = 0; i < 5; ++i)
    LoadNumberedImage(Assets.ImgSetumei[i], "image/Menu/Setumei%02d.png", i + 1,
                      "ImgSetumei[%d]", i);

  LoadSheet("image/Menu/Suuzi01.png", "SheetDigitBig", 10, 10, 1, 70, 80, Assets.SheetDigitBig);
  LoadSheet("image/FPS/Nom1.png", "SheetDigitA", 10, 10, 1, 30, 40, Assets.SheetDigitA);
  LoadSheet("image/FPS/Nom2.png", "SheetDigitB", 10, 10, 1, 30, 40, Assets.SheetDigitB);

  LoadImage(Assets.ImgFpsLabel, "image/FPS/Nom3.png", "ImgFpsLabel");
  LoadImage(Assets.ImgFpsPointFast, "image/FPS/Nom4.png", "ImgFpsPointFast");
  LoadImage(Assets.ImgFpsPointSlow, "image/FPS/Nom5.png", "ImgFpsPointSlow");
  LoadImage(Assets.ImgNom6, "image/FPS/Nom6.png", "ImgNom6");

  LoadImage(Assets.ImgSettingsBack, "image/Settings/Back.jpg", "ImgSettingsBack");
  LoadImage(Assets.ImgSettingsRow, "image/Settings/Row.png", "ImgSettingsRow");
  LoadImage(Assets.ImgSettingsCursor, "image/Settings/Cursor.png", "ImgSettingsCursor");
  LoadImage(Assets.ImgSettingsGaugeOn, "image/Settings/GaugeOn.png", "ImgSettingsGaugeOn");
  LoadImage(Assets.ImgSettingsGaugeOff, "image/Settings/GaugeOff.png", "ImgSettingsGaugeOff");
  LoadImage(Assets.ImgQuestProgress, "image/StageBack/QuestProgress.png", "ImgQuestProgress");

  LoadSheet("image/StageBack/EditorTool.png", "SheetEditorTool", 8, 8, 1, 32, 32,
            Assets.SheetEditorTool);
  LoadSheet("image/StageBack/EditorMark.png", "SheetEditorMark", 5, 5, 1, 32, 32,
            Assets.SheetEditorMark);
  LoadImage(Assets.ImgEditorLegend, "image/StageBack/EditorLegend.png", "ImgEditorLegend");

  // Slot 0 of SndSE is never loaded and stays at -1.
  for (int n = 1; n <= kSoundCount; ++n) LoadSound(n);
}

}  // namespace

// Starting at -1 makes every loader treat each slot as not yet asked for.
AssetHandles Assets = EmptyHandles();

// Afterwards, LoadAssets asks for every picture and sound again, since each loader tests for -1.
void ResetAssetHandles() { Assets = EmptyHandles(); }

void LoadBombArt(int variant) {
  int& art = Assets.ImgLogo[kLogoBombCutIn];
  // An existing cut-in is swapped in place, so the handle stored in ImgLogo[kLogoBombCutIn] keeps
  // its value.
  if (art >= 0)
    GfxReplaceImage(art, BombArtPath(variant));
  else
    LoadImage(art, BombArtPath(variant), "ImgLogo14");
}

const char* MusicPath(int index) {
  static const char* const kFiles[kMusicCount] = {
      "image/BGM/BGM01.mp3", "image/BGM/BGM02.mp3", "image/BGM/BGM03.mp3", "image/BGM/BGM04.mp3",
      "image/BGM/BGM05.mp3", "image/BGM/BGM06.mp3", "image/BGM/BGM07.mp3", "image/BGM/BGM08.mp3",
      "image/BGM/BGM09.mp3", "image/BGM/BGM10.mp3", "image/BGM/BGM11.mp3"};
  // Tune n is stored at index n - 1 in file numbers, e.g. kEndingMusic 10 gives
  // "image/BGM/BGM11.mp3".
  return index >= 0 && index < kMusicCount ? kFiles[index] : nullptr;
}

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

void PlayMusicByIndex(int index) {
  MusicStop();
  MusicStopMidi();
  // An index outside the table leaves both kinds of music stopped and starts nothing. Only
  // kEndingMusic is passed 1; every other tune gets 3.
  if (const char* path = MusicPath(index)) MusicPlayFile(path, index == kEndingMusic ? 1 : 3);
}

void LoadAssets(int bombArtVariant) {
  // This is drawn straight from the file, because ImgLoading has no handle yet at this point.
  GfxDrawImageFile(0, 0, "image/Menu/LOADING.jpg", 0);
  GfxPresent();
  // Pictures and sounds finish on the kit's worker, the first scene's first; the loop starts
  // at once and waits only where a pass uses one that is not complete yet.
  AssetLoadsInBackground(1);
  LoadFirstSceneAssets();
  LoadCatalogue(bombArtVariant);
  // The background mode is switched on only around these two request calls.
  AssetLoadsInBackground(0);
}

void FinishLoadingAssets() {
  AssetWaitForLoads();
  // A handle whose picture did not load goes back to -1, so later scenes can test for -1 alone.
  // The model handles are not checked here.
  ForEachImageHandle(Assets, [](int& h) {
    if (h != -1 && !GfxImageLoaded(h)) h = -1;
  });
  for (int& h : Assets.SndSE)
    if (h != -1 && !SndLoaded(h)) h = -1;
}

// The whole asset catalogue loaded from the built game folder: no picture, sheet tile, model,
// sound or tune may be left at -1, whichever bomb cut-in the save asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support_host.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "core/assets.h"
#include "shell/game_main.h"
#include "support_run.h"
#include "support_screens.h"

namespace fs = std::filesystem;

namespace {

// A new field in the catalogue must be checked here too.
static_assert(sizeof(AssetHandles) == 497 * sizeof(int), "check the new handles below");

// A handle value of -1 means the asset did not load. The name appears in the failure message.
struct Handle {
  std::string name;
  int value;
};

template <size_t N>
void AddArray(std::vector<Handle>& out, const char* name, const int (&handles)[N], size_t first = 0) {
  for (size_t i = first; i < N; ++i) out.push_back({std::string(name) + "[" + std::to_string(i) + "]", handles[i]});
}

// Every handle LoadAssets fills; slots of no file (ImgLogo 0, 4, 40, 41 and SndSE 0) are left out.
std::vector<Handle> CatalogueHandles() {
  const AssetHandles& a = Assets;
  std::vector<Handle> out = {
      {"ImgError", a.ImgError},         {"ImgKuria01", a.ImgKuria01},
      {"ImgKuria02", a.ImgKuria02},     {"ImgKuria03", a.ImgKuria03},
      {"ImgZin01", a.ImgZin01},         {"ImgZin02", a.ImgZin02},
      {"ImgZin03", a.ImgZin03},         {"ImgZin04", a.ImgZin04},
      {"ImgScoreBoard1", a.ImgScoreBoard1}, {"ImgScoreBoard2", a.ImgScoreBoard2},
      {"ImgScoreBoard3", a.ImgScoreBoard3}, {"ImgTaku01", a.ImgTaku01},
      {"ImgTaku02", a.ImgTaku02},       {"ImgTaku03", a.ImgTaku03},
      {"ImgBall", a.ImgBall},           {"ImgBall2", a.ImgBall2},
      {"ImgPlayer1", a.ImgPlayer1},     {"ImgPlayer2", a.ImgPlayer2},
      {"ImgPlayer3", a.ImgPlayer3},     {"ImgPlayer4", a.ImgPlayer4},
      {"ImgLoading", a.ImgLoading},     {"ImgFpsLabel", a.ImgFpsLabel},
      {"ImgFpsPointFast", a.ImgFpsPointFast}, {"ImgFpsPointSlow", a.ImgFpsPointSlow},
      {"ImgNom6", a.ImgNom6},           {"ImgEditorLegend", a.ImgEditorLegend},
      {"ImgSettingsBack", a.ImgSettingsBack}, {"ImgSettingsRow", a.ImgSettingsRow},
      {"ImgSettingsCursor", a.ImgSettingsCursor}, {"ImgSettingsGaugeOn", a.ImgSettingsGaugeOn},
      {"ImgSettingsGaugeOff", a.ImgSettingsGaugeOff}, {"ImgQuestProgress", a.ImgQuestProgress},
  };
  AddArray(out, "ImgBullet", a.ImgBullet);
  AddArray(out, "ImgStageBack", a.ImgStageBack);
  AddArray(out, "SheetBlock", a.SheetBlock);
  // Numbers below 10 get a leading zero, so 7 becomes "ImgLogo07". Slot 0 is skipped by starting
  // at 1, and 4, 40 and 41 are skipped here.
  for (int n = 1; n < static_cast<int>(std::size(a.ImgLogo)); ++n) {
    if (n == 4 || n == 40 || n == 41) continue;
    out.push_back({(n < 10 ? "ImgLogo0" : "ImgLogo") + std::to_string(n), a.ImgLogo[n]});
  }
  AddArray(out, "ImgComment", a.ImgComment);
  AddArray(out, "ImgSetumei", a.ImgSetumei);
  AddArray(out, "ModelMenu", a.ModelMenu);
  AddArray(out, "ModelObject", a.ModelObject);
  AddArray(out, "SheetDigitBig", a.SheetDigitBig);
  AddArray(out, "SheetDigitA", a.SheetDigitA);
  AddArray(out, "SheetDigitB", a.SheetDigitB);
  AddArray(out, "SheetEditorTool", a.SheetEditorTool);
  AddArray(out, "SheetEditorMark", a.SheetEditorMark);
  AddArray(out, "SndSE", a.SndSE, 1);
  return out;
}

}  // namespace

// Each bomb art variant gets a fresh game folder with a save asking for it. The game starts there
// without a window or drawing and must return 0, fill every listed handle and play each of the
// eleven tunes.
TEST(Catalogue, EveryHandleAndTuneLoadsFromTheBuiltGameFolder) {
  const fs::path before = fs::current_path();
  for (int variant : {0, 1, 2}) {
    SCOPED_TRACE("BombArtVariant " + std::to_string(variant));
    const std::string folder = MakeGameFolder();
    WriteSave(folder, [variant](SaveRecordLayout& s) { s.BombArtVariant = variant; });
    fs::current_path(folder);
    HostOptions options;
    options.headless = true;
    options.noDraw = true;
    HostConfigure(options);
    ASSERT_EQ(GameStartUp(), 0);
    for (const Handle& h : CatalogueHandles()) EXPECT_NE(h.value, -1) << h.name << " did not load";
    for (int tune = 0; tune <= 10; ++tune)
      EXPECT_EQ(MusicPlayFile(MusicPath(tune), 3), 0) << MusicPath(tune) << " did not load";
    // Shutdown and the return to the old working folder let the next variant and later tests start
    // clean.
    PlatformShutdown();
    fs::current_path(before);
  }
}

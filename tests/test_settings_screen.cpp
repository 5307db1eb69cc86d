// The settings screen and its file through the headless runner: each row changes its setting at
// once, the file is written when the screen closes and read back at the next start, a damaged or
// foreign file gives the defaults, the save record's display fields count where the file says
// nothing, and the screen opens from the main menu and the stage select and goes back there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "support_run.h"
#include "support_screens.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSceneMainMenu = 0, kSceneStageSelect = 1, kSceneSettings = 6;
// --scene 6: the screen has faded in and takes keys from this pass on.
constexpr int kSettingsIdle = 53;
const std::vector<std::string> kToSettings = {"--scene", "6", "--nodraw"};
const std::vector<std::string> kNoDraw = {"--nodraw"};
// The frame-rate read-out is drawn from this pass on.
constexpr int kReadOutShown = 59;

// A game folder with a save the game accepts, so that no message box is shown at start-up.
std::string FolderWithSave() {
  const std::string folder = MakeGameFolder();
  WriteSave(folder, [](SaveRecordLayout&) {});
  return folder;
}

// `downs` Down presses from kSettingsIdle, two passes apart, then `key` on the pass after them.
struct RowScript {
  std::string text;
  int keyFrame;
};
RowScript OnRow(int downs, const char* key) {
  RowScript s;
  for (int i = 0; i < downs; ++i) s.text += Press(kSettingsIdle + 2 * i, "DOWN");
  s.keyFrame = kSettingsIdle + 2 * downs;
  s.text += Press(s.keyFrame, key);
  return s;
}

// `count` Left presses from `from`, two passes apart.
std::string Lefts(int count, int from) {
  std::string text;
  for (int i = 0; i < count; ++i) text += Press(from + 2 * i, "LEFT");
  return text;
}

bool Drew(const Json& frame, const std::string& asset) {
  for (const std::string& name : DrawnAssets(frame))
    if (name == asset) return true;
  return false;
}

void ExpectDefaults(const Json& dump, const std::string& what) {
  const Json& s = dump["settings"];
  EXPECT_EQ(s["WindowSize"].Int(), 0) << what;
  EXPECT_EQ(s["FullScreen"].Int(), 0) << what;
  EXPECT_EQ(s["MusicVolume"].Int(), 100) << what;
  EXPECT_EQ(s["EffectVolume"].Int(), 100) << what;
  EXPECT_EQ(s["BombArtVariant"].Int(), 0) << what;
  EXPECT_EQ(s["ShowFrameRate"].Int(), 1) << what;
  EXPECT_EQ(s["Renderer"].Int(), 0) << what;
  EXPECT_EQ(s["KeepSpeedOnSlowMachine"].Int(), 0) << what;
  const Json& k = dump["kit"];
  EXPECT_EQ(k["windowWidth"].Int(), 1024) << what;
  EXPECT_EQ(k["windowFree"].Int(), 0) << what;
  EXPECT_EQ(k["fullScreen"].Int(), 0) << what;
  EXPECT_EQ(k["musicVolume"].Int(), 100) << what;
  EXPECT_EQ(k["effectVolume"].Int(), 100) << what;
}

// The bytes of the bomb picture's preview in a 1024 x 768 24-bit bitmap of the screen.
std::string PreviewRegion(const std::string& bmp) {
  std::string region;
  if (bmp.size() != 54u + 1024 * 768 * 3) return region;
  for (int y = 160; y < 320; ++y)
    region += bmp.substr(54 + (static_cast<size_t>(767 - y) * 1024 + 718) * 3, 254 * 3);
  return region;
}

}  // namespace

TEST(SettingsScreen, EachRowChangesItsSettingAtOnce) {
  struct Case {
    const char* what;
    RowScript script;
    const char* setting;
    int value;
    const char* kit;  // the kit's field that follows at once, or null
    int kitValue;
    const char* saveField;  // the save record's display field that follows, or null
    const char* sound;
  };
  const Case cases[] = {
      {"Right: the next window size", OnRow(0, "RIGHT"), "WindowSize", 1, "windowWidth", 800,
       "WindowSize", "SndSE001"},
      {"Left from the first size: the free window", OnRow(0, "LEFT"), "WindowSize", 3,
       "windowFree", 1, nullptr, "SndSE001"},
      {"Z: full screen", OnRow(1, "Z"), "FullScreen", 1, "fullScreen", 1, "FullScreen", "SndSE001"},
      {"Left: the music 10 lower", OnRow(2, "LEFT"), "MusicVolume", 90, "musicVolume", 90,
       nullptr, "SndSE001"},
      {"Right at 100: the music stays", OnRow(2, "RIGHT"), "MusicVolume", 100, "musicVolume", 100,
       nullptr, "SndSE001"},
      {"Left: the effects 10 lower, with a sample", OnRow(3, "LEFT"), "EffectVolume", 90,
       "effectVolume", 90, nullptr, "SndSE010"},
      {"Return: the second bomb picture", OnRow(4, "RETURN"), "BombArtVariant", 1, nullptr, 0,
       "BombArtVariant", "SndSE001"},
      {"Left from the first: the third", OnRow(4, "LEFT"), "BombArtVariant", 2, nullptr, 0,
       "BombArtVariant", "SndSE001"},
      {"Right: the read-out hidden", OnRow(5, "RIGHT"), "ShowFrameRate", 0, nullptr, 0, nullptr,
       "SndSE001"},
      {"Z: English", OnRow(6, "Z"), "Language", 1, nullptr, 0, nullptr, "SndSE001"},
      {"Left: the speed kept", OnRow(7, "LEFT"), "KeepSpeedOnSlowMachine", 1, nullptr, 0, nullptr,
       "SndSE001"},
      {"Up from the first row reaches the last", RowScript{Press(kSettingsIdle, "UP") +
       Press(kSettingsIdle + 2, "Z"), kSettingsIdle + 2}, "KeepSpeedOnSlowMachine", 1, nullptr, 0,
       nullptr, "SndSE001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = FolderWithSave();
    // The run ends with the screen still open, once the read-out is drawn.
    GameRun run = RunGame(folder, std::max(c.script.keyFrame + 2, kReadOutShown + 2),
                          c.script.text, kToSettings);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.dump["shell"]["Scene"].Int(), kSceneSettings);
    EXPECT_EQ(run.dump["settings"][c.setting].Int(), c.value);
    if (c.kit) {
      EXPECT_EQ(run.dump["kit"][c.kit].Int(), c.kitValue);
    }
    if (c.saveField) {
      EXPECT_EQ(run.dump["SaveRecord"][c.saveField].Int(), c.value);
    }
    const Json& sounds = run.trace[static_cast<size_t>(c.script.keyFrame)]["sounds"];
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].text, c.sound);
    EXPECT_FALSE(fs::exists(folder + "/Settings.txt")) << "written before the screen closed";
    // Once hidden, the read-out is drawn no more.
    const bool shown = run.dump["settings"]["ShowFrameRate"].Int() == 1;
    EXPECT_EQ(Drew(run.trace.back(), "ImgFpsLabel"), shown);
  }
}

// The language row: on the pass of the change the screen's own picture comes from the English
// tree and its texts are English; closing keeps the choice for the next start.
TEST(SettingsScreen, TheLanguageRowTurnsTheGameEnglishAtOnceAndForTheNextStart) {
  const std::string folder = FolderWithSave();
  const RowScript script = OnRow(6, "Z");
  const GameRun run = RunGame(folder, script.keyFrame + 2,
                              script.text + Press(script.keyFrame + 1, "X"), kToSettings);
  ASSERT_EQ(run.exitStatus, 0);
  bool englishBackground = false;
  for (const Json& d : run.trace[static_cast<size_t>(script.keyFrame + 1)]["draws"].items) {
    if (d.Has("asset") && d["asset"].text == "ImgSettingsBack") {
      englishBackground = d["file"].text.find("image/en/Settings/Back") != std::string::npos;
    } else if (d.Has("text")) {
      for (unsigned char c : d["text"].text) EXPECT_LT(c, 0x80) << d["text"].text;
    }
  }
  EXPECT_TRUE(englishBackground);
  const GameRun next = RunGameDumpOnly(folder, 3, "", kNoDraw);
  EXPECT_EQ(next.dump["settings"]["Language"].Int(), 1);
}

TEST(SettingsScreen, ClosingWritesTheFileAndTheNextStartBringsTheSettingsBack) {
  const std::string folder = FolderWithSave();
  const std::string save = ReadWholeFile(folder + "/SaveData.dat");
  const int t = kSettingsIdle;
  std::string script = Press(t, "LEFT");                         // the free window
  script += Press(t + 2, "DOWN") + Press(t + 4, "Z");             // full screen
  script += Press(t + 6, "DOWN") + Lefts(3, t + 8);            // music 70
  script += Press(t + 14, "DOWN") + Lefts(11, t + 16);         // effects 0
  script += Press(t + 38, "DOWN") + Press(t + 40, "LEFT");        // the third bomb picture
  script += Press(t + 42, "DOWN") + Press(t + 44, "RETURN");      // the read-out hidden
  script += Press(t + 46, "DOWN") + Press(t + 48, "DOWN") + Press(t + 50, "Z");  // speed kept
  script += Press(t + 54, "X");
  GameRun first = RunGame(folder, t + 120, script, kToSettings);
  ASSERT_EQ(first.exitStatus, 0);
  EXPECT_EQ(first.dump["shell"]["Scene"].Int(), kSceneMainMenu);
  EXPECT_EQ(ReadWholeFile(folder + "/Settings.txt"),
            "mirubane-settings 1\n"
            "# Mirubane's settings, written when its settings screen closes. See docs/settings.md.\n"
            "window=free\nfree-window=1024x768\nfullscreen=on\nmusic-volume=70\neffect-volume=0\n"
            "bomb-picture=3\nframe-rate=hidden\nrenderer=auto\nlang=ja\nkeep-speed=on\n");
  EXPECT_FALSE(fs::exists(folder + "/Settings.txt.tmp"));
  EXPECT_EQ(ReadWholeFile(folder + "/SaveData.dat"), save) << "the progress was not saved";

  GameRun second = RunGame(folder, 80, "", kNoDraw);
  ASSERT_EQ(second.exitStatus, 0);
  const Json& s = second.dump["settings"];
  EXPECT_EQ(s["WindowSize"].Int(), 3);
  EXPECT_EQ(s["FullScreen"].Int(), 1);
  EXPECT_EQ(s["MusicVolume"].Int(), 70);
  EXPECT_EQ(s["EffectVolume"].Int(), 0);
  EXPECT_EQ(s["BombArtVariant"].Int(), 2);
  EXPECT_EQ(s["ShowFrameRate"].Int(), 0);
  EXPECT_EQ(s["KeepSpeedOnSlowMachine"].Int(), 1);
  const Json& k = second.dump["kit"];
  EXPECT_EQ(k["windowFree"].Int(), 1);
  EXPECT_EQ(k["fullScreen"].Int(), 1);
  EXPECT_EQ(k["musicVolume"].Int(), 70);
  EXPECT_EQ(k["effectVolume"].Int(), 0);
  for (const Json& frame : second.trace) EXPECT_FALSE(Drew(frame, "ImgFpsLabel")) << frame["frame"].Int();
  EXPECT_EQ(second.dump["messageBoxes"].size(), 0u);
}

TEST(SettingsScreen, ItOpensFromTheMainMenuAndTheStageSelectAndGoesBackThere) {
  struct Case {
    const char* what;
    std::string script;
    int opened, returnScene;
  };
  const Case cases[] = {
      {"main menu", ToMenu() + Press(kMenuIdle, "S"), kMenuIdle, kSceneMainMenu},
      {"stage select", ToStageSelect() + Press(kStageSelectIdle, "S"), kStageSelectIdle,
       kSceneStageSelect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int idle = c.opened + 54;  // the fade out, the switch and the fade in
    GameRun run = RunGame(FolderWithSave(), idle + 60, c.script + Press(idle, "X"), kNoDraw);
    ASSERT_EQ(run.exitStatus, 0);
    ASSERT_GT(run.trace.size(), static_cast<size_t>(idle));
    EXPECT_EQ(run.trace[static_cast<size_t>(idle - 1)]["Scene"].Int(), kSceneSettings);
    EXPECT_EQ(run.dump["settings"]["SettingsReturnScene"].Int(), c.returnScene);
    EXPECT_EQ(run.dump["shell"]["Scene"].Int(), c.returnScene);
    // The music plays on throughout: no tune starts after the screen was opened.
    for (size_t f = static_cast<size_t>(c.opened); f < run.trace.size(); ++f)
      EXPECT_EQ(run.trace[f]["music"].type, Json::Null) << f;
    EXPECT_TRUE(fs::exists(run.folder + "/Settings.txt"));
  }
}

TEST(SettingsScreen, ADamagedOrForeignFileStartsWithTheDefaults) {
  enum Kind { File, Folder, Pipe };  // what stands under the file's name
  struct Case {
    const char* what;
    std::string bytes;  // File: its bytes
    Kind kind = File;
  };
  const Case cases[] = {
      {"garbage", std::string("\x00\xff\x13mirubane-settings 1\nfullscreen=on", 32)},
      {"empty", ""},
      {"another program's settings", "[Window]\nFullscreen=1\nVolume=3\n"},
      {"the header, then nothing readable",
       "mirubane-settings 1\nwindow=9\nfullscreen=maybe\nmusic-volume=\xff\xfe\nbomb-picture=0\n"},
      {"a folder where the file should be", "", Folder},
      {"a named pipe with no writer, which must not be waited on", "", Pipe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = FolderWithSave();
    const std::string file = folder + "/Settings.txt";
    if (c.kind == Folder)
      fs::create_directory(file);
    else if (c.kind == Pipe)
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    else
      WriteWholeFile(file, c.bytes);
    // To the menu, into the settings screen and out again.
    const int idle = kMenuIdle + 54;
    GameRun run = RunGameDumpOnly(folder, idle + 60,
                                  ToMenu() + Press(kMenuIdle, "S") + Press(idle, "X"), kNoDraw);
    ASSERT_EQ(run.exitStatus, 0);
    ExpectDefaults(run.dump, c.what);
    EXPECT_EQ(run.dump["shell"]["Scene"].Int(), kSceneMainMenu);
    const Json& boxes = run.dump["messageBoxes"];
    if (c.kind != File) {
      // Closing the screen cannot write the file: the player is told, and plays on.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0]["caption"].text, "設定エラー");
    } else {
      EXPECT_EQ(boxes.size(), 0u);
      EXPECT_EQ(ReadWholeFile(folder + "/Settings.txt").rfind("mirubane-settings 1\n", 0), 0u);
    }
  }
}

TEST(SettingsScreen, TheFileWinsOverTheSaveRecordWhoseDisplayFieldsServeWhereItIsSilent) {
  struct Case {
    const char* what;
    int saveWindow, saveFull, saveBomb;
    const char* file;  // null: none
    int window, full, bomb, width;
  };
  const Case cases[] = {
      {"no file: the save's fields", 2, 1, 1, nullptr, 2, 1, 1, 640},
      {"other values in the save: the kit's size, the third picture", 9, 0, 7, nullptr, 0, 0, 2,
       1024},
      {"the file names the window only", 2, 1, 1, "mirubane-settings 1\nwindow=0.78125\n", 1, 1, 1,
       800},
      {"the file names all three", 2, 1, 1,
       "mirubane-settings 1\nwindow=1.0\nfullscreen=off\nbomb-picture=1\n", 0, 0, 0, 1024},
      {"a foreign file: the save's fields", 1, 1, 0, "window=0.625\n", 1, 1, 0, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = MakeGameFolder();
    WriteSave(folder, [&](SaveRecordLayout& s) {
      s.WindowSize = c.saveWindow;
      s.FullScreen = c.saveFull;
      s.BombArtVariant = c.saveBomb;
    });
    if (c.file) WriteWholeFile(folder + "/Settings.txt", c.file);
    GameRun run = RunGameDumpOnly(folder, 2, "", kNoDraw);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.dump["settings"]["WindowSize"].Int(), c.window);
    EXPECT_EQ(run.dump["settings"]["FullScreen"].Int(), c.full);
    EXPECT_EQ(run.dump["settings"]["BombArtVariant"].Int(), c.bomb);
    EXPECT_EQ(run.dump["kit"]["windowWidth"].Int(), c.width);
    EXPECT_EQ(run.dump["kit"]["fullScreen"].Int(), c.full);
    // The record keeps what the file holds until the settings screen changes it.
    EXPECT_EQ(run.dump["SaveRecord"]["WindowSize"].Int(), c.saveWindow);
  }
}

TEST(SettingsScreen, TheBombPictureChangesAtOnceAndAtTheNextStart) {
  auto preview = [&](const std::string& folder, const std::string& script) {
    GameRun run = RunGameDumpOnly(folder, kSettingsIdle + 20, script,
                                  {"--scene", "6", "--shot", folder + "/shot.bmp"});
    EXPECT_EQ(run.exitStatus, 0);
    return PreviewRegion(ReadWholeFile(folder + "/shot.bmp"));
  };
  const std::string first = preview(FolderWithSave(), "");
  const std::string changed = preview(FolderWithSave(), OnRow(4, "RIGHT").text);
  const std::string third = preview(FolderWithSave(), OnRow(4, "LEFT").text);
  const std::string folder = FolderWithSave();
  WriteWholeFile(folder + "/Settings.txt", "mirubane-settings 1\nbomb-picture=2\n");
  const std::string started = preview(folder, "");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(changed, first);
  EXPECT_NE(third, first);
  EXPECT_NE(third, changed);
  EXPECT_EQ(started, changed);
}

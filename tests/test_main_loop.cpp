// The main loop, the fades and the logo intro, through the headless runner.
#include <gtest/gtest.h>

#include <algorithm>

#include "support_run.h"

namespace {

constexpr int kSceneLogo = -1, kSceneMainMenu = 0;

int FirstFrameWithSound(const GameRun& run, const std::string& sound) {
  for (const Json& f : run.trace)
    for (const Json& s : f["sounds"].items)
      if (s.text == sound) return f["frame"].Int();
  return -1;
}

int FirstFrameWithMusic(const GameRun& run) {
  for (const Json& f : run.trace)
    if (f["music"].type == Json::String) return f["frame"].Int();
  return -1;
}

bool Drew(const Json& frame, const std::string& asset) {
  auto names = DrawnAssets(frame);
  return std::find(names.begin(), names.end(), asset) != names.end();
}

}  // namespace

TEST(MainLoop, LogoIntroPlaysItsPhasesAndFadesToTheMenu) {
  GameRun run = RunGame(MakeGameFolder(), 300, "");
  ASSERT_EQ(run.exitStatus, 0);
  ASSERT_EQ(run.trace.size(), 300u);
  EXPECT_TRUE(run.trace[0]["draws"].items.empty() ||
              !Drew(run.trace[0], "ImgLoading"));  // phase 0 draws nothing
  EXPECT_TRUE(Drew(run.trace[1], "ImgLoading"));
  EXPECT_TRUE(Drew(run.trace[1], "ImgLogo20"));
  // The cross-fade lasts 27 frames; the emblem's sound marks the start of the rings.
  EXPECT_EQ(FirstFrameWithSound(run, "SndSE015"), 27);
  EXPECT_TRUE(Drew(run.trace[28], "ImgLogo19"));
  // Rings for 68 frames, a 60-frame hold, 51 frames of fading: the request comes on frame 206.
  EXPECT_EQ(run.trace[205]["FadeState"].Int(), 0);
  EXPECT_EQ(run.trace[206]["FadeState"].Int(), -1000);
  EXPECT_EQ(run.trace[206]["FadeLevel"].Int(), 10);
  EXPECT_EQ(run.trace[231]["FadeLevel"].Int(), 260);
  EXPECT_EQ(run.trace[231]["Scene"].Int(), kSceneLogo);
  // The switch pass: the menu scene, music 0, the overlay still full and "NowLoading...".
  EXPECT_EQ(run.trace[232]["Scene"].Int(), kSceneMainMenu);
  EXPECT_EQ(FirstFrameWithMusic(run), 232);
  EXPECT_EQ(run.trace[232]["music"].text, "image/BGM/BGM01.mp3");
  EXPECT_TRUE(Drew(run.trace[232], "text:NowLoading..."));
  // 26 passes of fade-in, then the fade ends.
  EXPECT_EQ(run.trace[233]["FadeState"].Int(), -1001);
  EXPECT_EQ(run.trace[233]["FadeLevel"].Int(), 250);
  EXPECT_EQ(run.trace[258]["FadeLevel"].Int(), 0);
  EXPECT_EQ(run.trace[258]["FadeState"].Int(), -1001);
  EXPECT_EQ(run.trace[259]["FadeState"].Int(), 0);
  EXPECT_EQ(run.dump["music"].text, "image/BGM/BGM01.mp3");
}

TEST(MainLoop, ZOnTheFirstFrameSkipsTheIntroAtOnce) {
  GameRun run = RunGame(MakeGameFolder(), 60, "0 key Z down\n1 key Z up\n");
  ASSERT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.trace[0]["FadeState"].Int(), -1000);
  EXPECT_EQ(run.trace[0]["FadeLevel"].Int(), 10);
  EXPECT_EQ(run.trace[26]["Scene"].Int(), kSceneMainMenu);
  EXPECT_EQ(FirstFrameWithMusic(run), 26);
}

TEST(MainLoop, EscapeEndsTheProgramOnThePassItIsSeen) {
  GameRun run = RunGame(MakeGameFolder(), 100, "10 key ESCAPE down\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.dump["shell"]["FrameCounter"].Int(), 10);
  EXPECT_EQ(run.trace.size(), 11u);  // the last pass ends before anything is drawn
  EXPECT_TRUE(run.trace.back()["draws"].items.empty());
}

TEST(MainLoop, ForeignSaveVersionEndsBeforeTheFirstFrame) {
  // Initialised 1, and Initialised 0 (the start-up then resets the record, which must keep the
  // request to end). All check words are 0 and match the zero fields.
  for (char initialised : {'\1', '\0'}) {
    std::string folder = MakeGameFolder();
    std::string save(14592, '\0');
    save[5224] = 1;  // SaveVersion
    save[5228] = initialised;
    WriteWholeFile(folder + "/SaveData.dat", save);
    GameRun run = RunGame(folder, 100, "");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.dump["shell"]["FrameCounter"].Int(), 0) << int(initialised);
    EXPECT_EQ(run.dump["SaveRecord"]["SaveVersion"].Int(), -9999) << int(initialised);
    ASSERT_GE(run.dump["messageBoxes"].size(), 1u);
    EXPECT_EQ(run.dump["messageBoxes"][0]["caption"].text, "セーブデータバージョン");
  }
}

TEST(MainLoop, FrameRateReadOutAppearsFromFrame59At40) {
  GameRun run = RunGame(MakeGameFolder(), 62, "");
  ASSERT_EQ(run.trace.size(), 62u);
  EXPECT_FALSE(Drew(run.trace[58], "ImgFpsLabel"));
  const Json& frame = run.trace[59];
  ASSERT_TRUE(Drew(frame, "ImgFpsLabel"));
  auto names = DrawnAssets(frame);
  auto label = std::find(names.begin(), names.end(), "ImgFpsLabel");
  ASSERT_GE(label - names.begin(), 4);
  // Two digits, the point and one decimal: "40.0" with the fast digit sheet.
  EXPECT_EQ(*(label - 4), "SheetDigitA[4]");
  EXPECT_EQ(*(label - 3), "SheetDigitA[0]");
  EXPECT_EQ(*(label - 2), "SheetDigitA[0]");
  EXPECT_EQ(*(label - 1), "ImgFpsPointFast");
  EXPECT_EQ(run.dump["shell"]["AverageFrameMs"].Int(), 25);
}

TEST(MainLoop, TheSameScriptGivesTheSameTraceTwice) {
  const std::string script = "3 key RETURN down\n5 key RETURN up\n40 mouse 100 200\n";
  GameRun first = RunGame(MakeGameFolder(), 120, script, {"--seed", "7"});
  GameRun second = RunGame(MakeGameFolder(), 120, script, {"--seed", "7"});
  std::string a = ReadWholeFile(first.folder + "/trace.jsonl");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, ReadWholeFile(second.folder + "/trace.jsonl"));
}

TEST(MainLoop, GameRunsWithBlankPicturesWhenTheAssetsAreMissing) {
  GameRun run = RunGame(MakeGameFolder(false), 260, "");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.dump["shell"]["Scene"].Int(), kSceneMainMenu);
  for (const Json& f : run.trace) EXPECT_TRUE(f["sounds"].items.empty());
}

// "Keep the game's speed on a slow machine": passes that last 40 ms fall behind the 25 ms
// schedule, so the passes after them skip drawing, never more than four in a row, while the game
// runs exactly as it does without the setting: the same state before every pass, the same draws
// asked for. Passes that keep to the schedule skip nothing.
TEST(MainLoop, KeepingTheSpeedSkipsDrawingButNeverTheGame) {
  const std::string folder = MakeGameFolder();
  auto run = [&](const std::string& name, std::vector<std::string> args) {
    args.insert(args.end(), {"--nodraw", "--play", "0", "--bot", "--god", "--seed", "3",
                             "--hash-state", "1", folder + "/" + name});
    return RunGame(folder, 300, "", args);
  };
  const GameRun slow = run("slow", {"--pass-ms", "40"});
  const GameRun kept = run("kept", {"--pass-ms", "40", "--keep-speed"});
  const GameRun onTime = run("onTime", {"--keep-speed"});
  ASSERT_EQ(kept.trace.size(), 300u);
  EXPECT_EQ(ReadWholeFile(folder + "/kept"), ReadWholeFile(folder + "/slow"));
  int skipped = 0, inRow = 0, mostInRow = 0;
  for (size_t i = 0; i < kept.trace.size(); ++i) {
    const bool skip = kept.trace[i].Has("drawingSkipped");
    skipped += skip;
    inRow = skip ? inRow + 1 : 0;
    mostInRow = std::max(mostInRow, inRow);
    EXPECT_EQ(DrawnAssets(kept.trace[i]), DrawnAssets(slow.trace[i])) << "pass " << i;
    EXPECT_FALSE(slow.trace[i].Has("drawingSkipped"));
    EXPECT_FALSE(onTime.trace[i].Has("drawingSkipped"));
  }
  EXPECT_GT(skipped, 100);
  EXPECT_EQ(mostInRow, 4);
  EXPECT_EQ(kept.dump["settings"]["KeepSpeedOnSlowMachine"].Int(), 1);
}

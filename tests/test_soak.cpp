// The soak: mirubane-run's monkey for 30,000 passes through every scene, with dialogs answered by
// sound files, damaged files and cancel, the save file damaged between sessions and test plays
// from the editor, and the heap allocations of every running play pass and every painting pass of
// the editor counted. Every replay the run writes (--keep-replays) must then play back headless,
// whatever the play's end (docs/robustness.md has the long run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/replay_file.h"
#include "support_run.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

struct SoakResult {
  int exitStatus = -1;
  std::string folder;
  Json monkey, allocations;
};

SoakResult RunMonkey(int seed, int frames) {
  SoakResult result;
  result.folder = MakeGameFolder();
  const std::string& folder = result.folder;
  result.exitStatus = RunProgram(
      {MIRUBANE_RUN, "--dir", folder, "--monkey", std::to_string(seed), "--nodraw", "--frames",
       std::to_string(frames), "--count-allocations", "--keep-replays", folder + "/kept"},
      folder + "/out.txt", folder + "/err.txt");
  std::istringstream lines(ReadWholeFile(folder + "/out.txt"));
  for (std::string line; std::getline(lines, line);) {
    const Json report = ParseJson(line);
    if (report.Has("monkey")) result.monkey = report["monkey"];
    if (report.Has("allocations")) result.allocations = report["allocations"];
  }
  return result;
}

struct KeptReplay {
  std::string folder;  // the run's folder, where it plays back
  std::string path;    // folder/kept/play-NNNN.mrp
  ReplayHeader header;
};

// The replays a run kept under `folder`/kept, in the order the plays ended. Their names must run
// play-0001, play-0002, ... without a gap, and each must have a header that reads.
std::vector<KeptReplay> KeptReplaysOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder + "/kept"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<KeptReplay> kept;
  for (const std::string& name : names) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "play-%04zu.mrp", kept.size() + 1);
    EXPECT_EQ(name, expected) << "in " << folder << "/kept";
    KeptReplay replay{folder, folder + "/kept/" + name, {}};
    const std::vector<uint8_t> bytes = ReadBytes(replay.path);
    EXPECT_EQ(DecodeReplayHeader(bytes.data(), bytes.size(), replay.header), ReplayReadError::None)
        << name;
    kept.push_back(replay);
  }
  return kept;
}

// The game's own store in `folder` (replays/recent-01.mrp newest) holds the last 20 of the same
// plays and no other: the copies are every replay the game wrote, in order.
void ExpectTheRecentStoreHoldsTheLastKept(const std::string& folder,
                                          const std::vector<KeptReplay>& kept) {
  const auto recent = [&](size_t n) {
    char name[32];
    std::snprintf(name, sizeof name, "/replays/recent-%02zu.mrp", n);
    return folder + name;
  };
  for (size_t n = 1; n <= std::min<size_t>(20, kept.size()); ++n)
    EXPECT_EQ(ReadBytes(recent(n)), ReadBytes(kept[kept.size() - n].path)) << recent(n);
  if (kept.size() < 20) {
    EXPECT_FALSE(fs::exists(recent(kept.size() + 1)));
  }
}

// Plays every replay back headless in its run's folder, two at a time (start-up is most of a
// short replay's time); each must exit 0 with all its checks matching. A failure shows the
// runner's line: the stage, the result and the first difference.
void ExpectEveryReplayPlaysBack(const std::vector<KeptReplay>& kept) {
  constexpr size_t kAtOnce = 2;
  struct Running {
    int pid;
    std::string out, err;
  };
  std::vector<Running> running;
  int failed = 0;
  const auto finishOne = [&] {
    const Running run = running.front();
    running.erase(running.begin());
    const int status = WaitForProgram(run.pid);
    const std::string line = ReadWholeFile(run.out);
    if (status == 0 && line.find("checks match") != std::string::npos) return;
    ++failed;
    ADD_FAILURE() << "exit status " << status << ": " << line << ReadWholeFile(run.err);
  };
  for (size_t i = 0; i < kept.size(); ++i) {
    const KeptReplay& replay = kept[i];
    const std::string base = replay.folder + "/verify-" + std::to_string(i);
    if (running.size() == kAtOnce) finishOne();
    const int pid = StartProgram(
        {MIRUBANE_RUN, "--dir", replay.folder, "--nodraw", "--replay", replay.path},
        base + ".txt", base + "-err.txt");
    ASSERT_GT(pid, 0);
    running.push_back({pid, base + ".txt", base + "-err.txt"});
  }
  while (!running.empty()) finishOne();
  EXPECT_EQ(failed, 0) << "of " << kept.size() << " replays";
}

TEST(Soak, TheMonkeyGoesThroughEverySceneItsReplaysPlayBackAndPlayAllocatesNothing) {
  const SoakResult run = RunMonkey(10, 30000);
  ASSERT_EQ(run.exitStatus, 0) << ReadWholeFile(run.folder + "/err.txt");
  const Json& m = run.monkey;
  ASSERT_EQ(m.type, Json::Object);
  EXPECT_EQ(m["passes"].Int(), 30000);
  EXPECT_GE(m["sessions"].Int(), 6);
  for (const char* scene :
       {"logo", "menu", "stageSelect", "editor", "play", "questBoard", "ending", "settings"})
    EXPECT_GT(m["scenePasses"][scene].Int(), 0) << scene;
  // Damaged stage files chosen in the dialogs are refused with a message box, never with the
  // error screen; only the game's own damaged files lead there.
  EXPECT_EQ(m["scenePasses"]["error"].Int(), 0);
  EXPECT_GT(m["plays"]["cleared"].Int(), 0);
  for (const char* answer : {"sound", "damaged", "cancel"})
    EXPECT_GT(m["dialogs"][answer].Int(), 0) << answer;
  EXPECT_GT(m["saveFiles"]["saved"].Int(), 0);
  EXPECT_GT(m["saveFiles"]["damaged"].Int(), 0);
  EXPECT_GT(m["testPlays"].Int(), 0);  // plays started from the editor, which come back to it

  // Running play passes after the first of each visit allocate nothing.
  const Json& a = run.allocations;
  ASSERT_EQ(a.type, Json::Object);
  EXPECT_GT(a["playPasses"].Int(), 5000);
  EXPECT_EQ(a["laterPassesAllocating"].Int(), 0);
  for (const Json& pass : a["allocating"].items)
    ADD_FAILURE() << "pass " << pass[0].Int() << " allocated " << pass[1].Int() << " times";
  // Nor does any pass in which the editor paints.
  EXPECT_GT(a["editorPaintingPasses"].Int(), 0);
  for (const Json& pass : a["editorPaintingAllocating"].items)
    ADD_FAILURE() << "painting pass " << pass[0].Int() << " allocated " << pass[1].Int()
                  << " times";

  // Every play was kept, numbered in order; the recent store agrees.
  std::vector<KeptReplay> kept = KeptReplaysOf(run.folder);
  ExpectTheRecentStoreHoldsTheLastKept(run.folder, kept);
  // The ends the monkey's plays reach: sessions end in the middle of plays (unfinished), and the
  // editor's test plays are stage-file plays, as are the main menu's.
  std::map<int32_t, int> results;
  int stageFilePlays = 0;
  for (const KeptReplay& replay : kept) {
    ++results[replay.header.result];
    if (replay.header.stageIndex == 1000) ++stageFilePlays;
  }
  EXPECT_GT(results[ReplayCleared], 0);
  EXPECT_GT(results[ReplayGameOver] + results[ReplayQuit], 0);
  EXPECT_GT(results[ReplayUnfinished], 0);
  EXPECT_GE(stageFilePlays, m["testPlays"].Int());

  // The one end the monkey never reaches: the error screen in the middle of a play. Stage 33's
  // shape blocks read their bullet shape files at the first hit; here there are none.
  const std::string errorFolder = MakeGameFolder(false);
  fs::create_directory_symlink(fs::path(MIRUBANE_GAME_FOLDER) / "image", errorFolder + "/image");
  fs::create_directory(errorFolder + "/System");
  for (const fs::directory_entry& file :
       fs::directory_iterator(fs::path(MIRUBANE_GAME_FOLDER) / "System"))
    if (file.path().filename().string().rfind("SystemData", 0) != 0)
      fs::create_symlink(file.path(), errorFolder + "/System/" + file.path().filename().string());
  ASSERT_EQ(RunProgram({MIRUBANE_RUN, "--dir", errorFolder, "--nodraw", "--play", "32", "--bot",
                        "--frames", "1500", "--keep-replays", errorFolder + "/kept"},
                       errorFolder + "/out.txt", errorFolder + "/err.txt"),
            0);
  const std::vector<KeptReplay> errorKept = KeptReplaysOf(errorFolder);
  ASSERT_EQ(errorKept.size(), 1u);
  ExpectTheRecentStoreHoldsTheLastKept(errorFolder, errorKept);
  EXPECT_EQ(errorKept[0].header.result, ReplayLeftPlay);
  kept.push_back(errorKept[0]);

  ExpectEveryReplayPlaysBack(kept);
}

}  // namespace

// The soak: mirubane-run's monkey for 30,000 passes through every scene, with dialogs answered by
// sound files, damaged files and cancel, the save file damaged between sessions and test plays
// from the editor, and the heap allocations of every running play pass and every painting pass of
// the editor counted (docs/robustness.md has the long run).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support_run.h"
#include "test_files.h"

namespace {

struct SoakResult {
  int exitStatus = -1;
  Json monkey, allocations;
};

SoakResult RunMonkey(int seed, int frames) {
  const std::string folder = MakeGameFolder();
  SoakResult result;
  result.exitStatus =
      RunProgram({MIRUBANE_RUN, "--dir", folder, "--monkey", std::to_string(seed), "--nodraw",
                  "--frames", std::to_string(frames), "--count-allocations"},
                 folder + "/out.txt", folder + "/err.txt");
  std::istringstream lines(ReadWholeFile(folder + "/out.txt"));
  for (std::string line; std::getline(lines, line);) {
    const Json report = ParseJson(line);
    if (report.Has("monkey")) result.monkey = report["monkey"];
    if (report.Has("allocations")) result.allocations = report["allocations"];
  }
  return result;
}

TEST(Soak, TheMonkeyGoesThroughEverySceneAndPlayAllocatesNothing) {
  const SoakResult run = RunMonkey(18, 30000);
  ASSERT_EQ(run.exitStatus, 0);
  const Json& m = run.monkey;
  ASSERT_EQ(m.type, Json::Object);
  EXPECT_EQ(m["passes"].Int(), 30000);
  EXPECT_GE(m["sessions"].Int(), 6);
  for (const char* scene : {"logo", "menu", "stageSelect", "editor", "play", "questBoard", "ending"})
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
}

}  // namespace

// The soak: mirubane-run's monkey for 20,000 passes through every scene, with dialogs answered by
// sound files, damaged files and cancel and the save file damaged between sessions, and the heap
// allocations of every running play pass counted (docs/robustness.md has the long run).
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
  const SoakResult run = RunMonkey(2, 20000);
  ASSERT_EQ(run.exitStatus, 0);
  const Json& m = run.monkey;
  ASSERT_EQ(m.type, Json::Object);
  EXPECT_EQ(m["passes"].Int(), 20000);
  EXPECT_GE(m["sessions"].Int(), 6);
  for (const char* scene :
       {"logo", "menu", "stageSelect", "editor", "play", "questBoard", "ending", "settings",
        "error"})
    EXPECT_GT(m["scenePasses"][scene].Int(), 0) << scene;
  EXPECT_GT(m["plays"]["cleared"].Int(), 0);
  for (const char* answer : {"sound", "damaged", "cancel"})
    EXPECT_GT(m["dialogs"][answer].Int(), 0) << answer;
  EXPECT_GT(m["saveFiles"]["saved"].Int(), 0);
  EXPECT_GT(m["saveFiles"]["damaged"].Int(), 0);

  // Running play passes after the first of each visit allocate nothing.
  const Json& a = run.allocations;
  ASSERT_EQ(a.type, Json::Object);
  EXPECT_GT(a["playPasses"].Int(), 5000);
  EXPECT_EQ(a["laterPassesAllocating"].Int(), 0);
  for (const Json& pass : a["allocating"].items)
    ADD_FAILURE() << "pass " << pass[0].Int() << " allocated " << pass[1].Int() << " times";
}

}  // namespace

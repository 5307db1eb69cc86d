// Golden runs: the bot plays stages from fixed seeds and the state of the game (play record,
// balls, board, bullets, emitters, laser, bomb, save and stage records) is hashed every 50 passes
// (mirubane-run --hash-state) and compared with tests/golden/<run>.txt. Any change of behaviour
// shows as the first pass whose state differs. After a deliberate change, regenerate them with
//   MIRUBANE_REGENERATE_GOLDEN=1 build/tests/mirubane-tests --gtest_filter='Golden*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support_run.h"
#include "test_files.h"

namespace {

constexpr int kHashEvery = 50;

struct GoldenRun {
  const char* name;
  int frames;
  std::vector<std::string> args;
};

void PrintTo(const GoldenRun& run, std::ostream* out) { *out << run.name; }

const GoldenRun kGoldenRuns[] = {
    {"stage01-god-seed7", 3000, {"--play", "0", "--bot", "--god", "--seed", "7"}},
    {"stage17-seed3", 4000, {"--play", "16", "--bot", "--seed", "3"}},
    {"stage33-seed11", 4000, {"--play", "32", "--bot", "--seed", "11"}},
    {"stage50-god-seed5", 4000, {"--play", "49", "--bot", "--god", "--seed", "5"}},
    {"quest3-god-seed9", 3000, {"--play", "502", "--bot", "--god", "--seed", "9"}},
};

std::vector<std::string> HashLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

// The records whose hashes differ between two lines of the same pass.
std::string DifferingRecords(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string out, x, y;
  while (a >> x && b >> y)
    if (x != y)
      out += " " + x.substr(0, x.find('=') + 1) + " " + x.substr(x.find('=') + 1) + " -> " +
             y.substr(y.find('=') + 1) + ";";
  return out;
}

class Golden : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(Golden, StateHashesMatchTheRecordedRun) {
  const GoldenRun& run = GetParam();
  const std::string folder = MakeGameFolder();
  std::vector<std::string> args = {MIRUBANE_RUN,
                                   "--dir",
                                   folder,
                                   "--nodraw",
                                   "--frames",
                                   std::to_string(run.frames),
                                   "--hash-state",
                                   std::to_string(kHashEvery),
                                   folder + "/hashes.txt",
                                   "--count-allocations"};
  args.insert(args.end(), run.args.begin(), run.args.end());
  ASSERT_EQ(RunProgram(args, folder + "/out.txt", folder + "/err.txt"), 0);
  const std::string actual = ReadWholeFile(folder + "/hashes.txt");
  // The same plays allocate nothing after their first running pass.
  const Json allocations = ParseJson(ReadWholeFile(folder + "/out.txt"))["allocations"];
  EXPECT_EQ(allocations["laterPassesAllocating"].Int(), 0);

  std::string command = "# mirubane-run --nodraw --frames " + std::to_string(run.frames) +
                        " --hash-state " + std::to_string(kHashEvery) + " FILE";
  for (const std::string& a : run.args) command += " " + a;
  const std::string goldenPath = std::string(MIRUBANE_GOLDEN_DIR) + "/" + run.name + ".txt";
  if (std::getenv("MIRUBANE_REGENERATE_GOLDEN")) {
    WriteWholeFile(goldenPath, command + "\n" + actual);
    GTEST_SKIP() << "regenerated " << goldenPath;
  }

  const std::vector<std::string> expected = HashLines(ReadWholeFile(goldenPath));
  const std::vector<std::string> lines = HashLines(actual);
  ASSERT_FALSE(expected.empty()) << "no golden file " << goldenPath;
  ASSERT_EQ(lines.size(), static_cast<size_t>(run.frames / kHashEvery));
  for (size_t i = 0; i < expected.size() && i < lines.size(); ++i) {
    if (expected[i] == lines[i]) continue;
    const std::string pass = expected[i].substr(0, expected[i].find(' '));
    FAIL() << run.name << ": the state first differs before pass " << pass << ":"
           << DifferingRecords(expected[i], lines[i]);
  }
  EXPECT_EQ(lines.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Runs, Golden, ::testing::ValuesIn(kGoldenRuns),
                         [](const ::testing::TestParamInfo<GoldenRun>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace

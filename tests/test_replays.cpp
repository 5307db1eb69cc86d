// Replays through mirubane-run and in process: the kept replays (tests/replays) play back
// exactly; the checks catch a play that goes out of step at its first differing check; files that
// cannot be played are refused; a play recorded after another one (stale bullet slots) plays back
// in a fresh run; watching returns with the game as it was; the store keeps the last 20 plays and
// the best clears; a play longer than the recording's room goes on and is kept cut short.
//
// After a deliberate change of the game's rules, record the kept replays again with
//   MIRUBANE_REGENERATE_REPLAYS=1 build/tests/mirubane-tests --gtest_filter='Kept/*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "support_host.h"
#include "data/little_endian.h"
#include "data/save_record.h"
#include "data/stage_record.h"
#include "platform/kit.h"
#include "play/play_state.h"
#include "platform/host.h"
#include "data/replay_file.h"
#include "replay/replay_flow.h"
#include "replay/replay_store.h"
#include "replay/state_image.h"
#include "shell/game_main.h"
#include "shell/game_reset.h"
#include "core/shell_state.h"
#include "support_play.h"
#include "support_replay.h"
#include "support_run.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

struct RunnerResult {
  int status = -1;
  std::string out, err;
};

RunnerResult RunRunner(const std::string& folder, std::vector<std::string> args) {
  args.insert(args.begin(), {MIRUBANE_RUN, "--dir", folder, "--nodraw"});
  RunnerResult r;
  r.status = RunProgram(args, folder + "/out.txt", folder + "/err.txt");
  r.out = ReadWholeFile(folder + "/out.txt");
  r.err = ReadWholeFile(folder + "/err.txt");
  return r;
}

// A player's stage with a bit of every kind of pattern: rings, emitters, diagonals, shapes,
// fountains, beams and beam emitters, among plain single shots and an extra ball.
TestStage MixedStage() {
  TestStage s;
  const int kinds[] = {28, 39, 116, 48, 77, 94, 103, 104, 113, 119, 99, 108};
  for (int i = 0; i < 12; ++i) s.Set(1 + 2 * i, 3, kinds[i]).Set(2 + 2 * i, 5, 10);
  for (int c = 4; c < 21; ++c) s.Set(c, 8, 17);
  s.Set(12, 10, 78);
  s.barHalfWidth = 70;
  s.ballSteps = 3;
  return s;
}

struct KeptReplay {
  const char* name;
  std::vector<std::string> args;  // what --record runs; "STAGEFILE" is the mixed stage's file
  const char* script;             // --input, or none
  const char* result;             // as the replay's header says
  // A further look at the dump of the run that played it back.
  std::function<void(const Json& dump)> check;
};

void PrintTo(const KeptReplay& r, std::ostream* out) { *out << r.name; }

const KeptReplay kKeptReplays[] = {
    {"clear-stage01", {"--play", "0", "--bot", "--seed", "7"}, nullptr, "clear", nullptr},
    {"gameover-stage40", {"--play", "39", "--bot", "--seed", "11"}, nullptr, "game over", nullptr},
    {"quit-stage02",
     {"--play", "1", "--bot", "--seed", "2"},
     "600 key SPACE down\n601 key SPACE up\n640 key RETURN down\n641 key RETURN up\n",
     "quit",
     nullptr},
    {"quest08", {"--play", "507", "--bot", "--seed", "5"}, nullptr, "clear", nullptr},
    {"stagefile", {"--play-file", "STAGEFILE", "--bot", "--seed", "4"}, nullptr, "clear", nullptr},
    {"bombs-laser-stage08",
     {"--play", "7", "--bot", "--seed", "3"},
     nullptr,
     "clear",
     [](const Json& dump) {
       EXPECT_NE(dump["bullets"]["Laser"]["LaserX"].Int(), 0) << "the laser never fired";
       EXPECT_LT(dump["SaveRecord"]["Bombs"].Int(), 4) << "no bomb was used";
     }},
    {"long-stage17", {"--play", "16", "--bot", "--seed", "3"}, nullptr, "clear", nullptr},
    {"god-stage50", {"--play", "49", "--bot", "--god", "--seed", "5"}, nullptr, "clear", nullptr},
};

// Recorded in the format the game writes now; the version-1 recordings are never written again.
void Record(const KeptReplay& kept, const std::string& folder) {
  std::vector<std::string> args = {"--record", KeptReplayPath(kept.name, kReplayFormatVersion),
                                   "--frames", "100000"};
  for (const std::string& a : kept.args) {
    if (a != "STAGEFILE") {
      args.push_back(a);
      continue;
    }
    WriteWholeFile(folder + "/mixed.bdst", MixedStage().Bytes());
    args.push_back(folder + "/mixed.bdst");
  }
  if (kept.script) {
    WriteWholeFile(folder + "/script.txt", kept.script);
    args.insert(args.end(), {"--input", folder + "/script.txt"});
  }
  const RunnerResult r = RunRunner(folder, args);
  ASSERT_EQ(r.status, 0) << r.err;
}

// Each kept play twice: as version 1 of the format recorded it (the reader of an older version
// stays), and as the game records it now.
class Kept : public ::testing::TestWithParam<std::tuple<KeptReplay, uint32_t>> {};

TEST_P(Kept, PlaysBackExactly) {
  const auto& [kept, version] = GetParam();
  const std::string folder = MakeGameFolder();
  if (std::getenv("MIRUBANE_REGENERATE_REPLAYS") && version == kReplayFormatVersion)
    Record(kept, folder);

  const std::string path = KeptReplayPath(kept.name, version);
  ReplayHeader header;
  const std::vector<uint8_t> bytes = ReadBytes(path);
  ASSERT_EQ(DecodeReplayHeader(bytes.data(), bytes.size(), header), ReplayReadError::None);
  EXPECT_EQ(header.formatVersion, version);
  const RunnerResult r = RunRunner(folder, {"--replay", path, "--dump", folder + "/dump.json",
                                            "--count-allocations"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(std::string(", ") + kept.result + ", "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("checks match"), std::string::npos) << r.out;
  const Json dump = ParseJson(ReadWholeFile(folder + "/dump.json"));
  if (kept.check) kept.check(dump);
  // Playing back allocates nothing after the play's first pass.
  const size_t at = r.out.find("{\"allocations\"");
  ASSERT_NE(at, std::string::npos);
  const Json allocations = ParseJson(r.out.substr(at, r.out.find('\n', at) - at));
  EXPECT_EQ(allocations["allocations"]["laterPassesAllocating"].Int(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kept, Kept,
    ::testing::Combine(::testing::ValuesIn(kKeptReplays), ::testing::Values(1u, kReplayFormatVersion)),
    [](const ::testing::TestParamInfo<std::tuple<KeptReplay, uint32_t>>& info) {
      std::string name = "v" + std::to_string(std::get<1>(info.param)) + "_" + std::get<0>(info.param).name;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

TEST(KeptReplays, HoldALongPlayAndStayCompact) {
  std::vector<uint8_t> bytes = ReadBytes(KeptReplayPath("long-stage17"));
  ReplayHeader header;
  ASSERT_EQ(DecodeReplayHeader(bytes.data(), bytes.size(), header), ReplayReadError::None);
  EXPECT_GE(header.passes, 10000u);
  // A minute is 2400 passes; a typical play must stay far under 16 KiB for three minutes.
  EXPECT_LT(bytes.size() * 7200 / header.passes, 16384u);
}

// ---- The checks --------------------------------------------------------------------------------

TEST(ReplayChecks, APlayOutOfStepFailsAtItsFirstDifferingCheck) {
  struct Case {
    const char* name;
    std::function<void(ReplayData&)> change;
    const char* report;  // what the runner prints
  };
  const Case cases[] = {
      {"a recorded check changed",
       [](ReplayData& r) {
         std::vector<ReplayCheck> checks;
         ASSERT_TRUE(UnpackChecks(SectionOf(r, "CHEK").bytes, ReplayCheckCount(r.header.passes),
                                  checks));
         checks[3].hash[CheckBomb] ^= 1;
         SectionOf(r, "CHEK").bytes = PackChecks(checks);
       },
       "differs before pass 120 (checked every 40 passes): Bomb "},
      {"the start's experience one more",
       [](ReplayData& r) {
         uint8_t* experience = SectionOf(r, "SAVE").bytes.data() + 4 * 303;
         WriteLe32(experience, ReadLe32(experience) + 1);
       },
       "differs before pass 0 (checked every 40 passes): SaveRecord "},
      {"the mouse moved from pass 300",
       [](ReplayData& r) {
         std::vector<uint8_t>& input = SectionOf(r, "INPT").bytes;
         PassUnpacker reader(input.data(), input.size());
         std::vector<uint8_t> room(r.header.passes * kPackedPassMaxBytes);
         PassPacker packer(room.data(), room.size());
         PassInput pass;
         for (uint32_t i = 0; reader.Next(pass); ++i) {
           if (i >= 300 && i < 330)
             pass.mouseX = pass.mouseX > 400 ? pass.mouseX - 300 : pass.mouseX + 300;
           ASSERT_TRUE(packer.Append(pass));
         }
         room.resize(packer.size());
         input = room;
       },
       "differs before pass 320 (checked every 40 passes): "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayData replay = DecodeKeptReplay("clear-stage01");
    c.change(replay);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeReplay(replay, bytes));
    const std::string folder = MakeGameFolder();
    WriteBytes(folder + "/changed.mrp", bytes);
    const RunnerResult r = RunRunner(folder, {"--replay", folder + "/changed.mrp"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(c.report), std::string::npos) << r.out;
  }
}

TEST(ReplayChecks, FilesThatCannotBePlayedAreRefusedWithExitStatus2) {
  const std::vector<uint8_t> good = ReadBytes(KeptReplayPath("clear-stage01"));
  struct Case {
    const char* name;
    std::function<void(const std::string& folder)> make;
    const char* message;
  };
  const Case cases[] = {
      {"missing", [](const std::string&) {}, "cannot read the file"},
      {"a stage file",
       [](const std::string& f) { WriteWholeFile(f + "/r.mrp", TestStage().Bytes()); },
       "not a replay file"},
      {"cut short",
       [&good](const std::string& f) {
         WriteBytes(f + "/r.mrp", std::vector<uint8_t>(good.begin(), good.end() - 100));
       },
       "damaged"},
      {"other bullet shapes",
       [&good](const std::string& f) {
         WriteBytes(f + "/r.mrp", good);
         fs::remove(f + "/System");
         fs::copy(fs::path(MIRUBANE_GAME_FOLDER) / "System", f + "/System");
         std::vector<uint8_t> shape = ReadBytes(f + "/System/SystemData007.bdst");
         shape[4000] ^= 1;
         WriteBytes(f + "/System/SystemData007.bdst", shape);
       },
       "recorded with other bullet shape files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = MakeGameFolder();
    c.make(folder);
    const RunnerResult r = RunRunner(folder, {"--replay", folder + "/r.mrp"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// The second play of a run starts on the bullet slots the first one left behind; its replay
// plays back in a fresh run, where every slot field it does not keep holds the filler.
// Arrow keys tapped between two polls steer the bar on the next pass: the recording keeps them
// as that pass's keys and the playback answers InKeyDown with them.
TEST(ReplayChecks, KeysTappedBetweenPollsAreRecordedAndPlayBack) {
  const std::string folder = MakeGameFolder();
  std::string script;
  int taps = 0;
  for (int f = 300; f <= 1000; f += 35, ++taps) {
    const char* key = taps % 2 ? "LEFT" : "UP";
    script += std::to_string(f) + " key " + key + " down\n" + std::to_string(f) + " key " + key +
              " up\n";
  }
  WriteWholeFile(folder + "/taps.txt", script);
  const RunnerResult recorded =
      RunRunner(folder, {"--play", "0", "--bot", "--seed", "7", "--input", folder + "/taps.txt",
                         "--record", folder + "/t.mrp", "--frames", "100000"});
  ASSERT_EQ(recorded.status, 0) << recorded.err;

  const std::vector<uint8_t> bytes = ReadBytes(folder + "/t.mrp");
  LoadedReplay replay;
  ASSERT_EQ(LoadReplayBytes(bytes.data(), bytes.size(), replay), ReplayReadError::None);
  PassUnpacker reader(replay.input.data(), replay.input.size());
  PassInput pass;
  int tapped = 0;
  while (reader.Next(pass)) tapped += pass.KeyDown(KeyLeft) || pass.KeyDown(KeyUp);
  EXPECT_EQ(tapped, taps);  // each tap is down on exactly one pass

  const RunnerResult r = RunRunner(folder, {"--replay", folder + "/t.mrp"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// The window losing the focus and the gamepad being pulled out pause the play; the replay holds
// those pauses as it holds the keys, so it plays back in step.
TEST(ReplayChecks, PausesForTheFocusOrThePadPlayBack) {
  const char* scripts[] = {
      "300 focus lost\n320 focus gained\n400 key SPACE down\n401 key SPACE up\n",
      "2 pad attach\n300 pad detach\n400 key SPACE down\n401 key SPACE up\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    const std::string folder = MakeGameFolder();
    WriteWholeFile(folder + "/pause.txt", script);
    const RunnerResult recorded =
        RunRunner(folder, {"--play", "0", "--bot", "--seed", "7", "--input", folder + "/pause.txt",
                           "--record", folder + "/p.mrp", "--frames", "100000"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const RunnerResult r = RunRunner(folder, {"--replay", folder + "/p.mrp"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
  }
}

TEST(ReplayChecks, APlayAfterAnotherPlaysBackInAFreshRun) {
  const std::string folder = MakeGameFolder();
  WriteWholeFile(folder + "/SaveData.dat", SaveFileBytes([](SaveRecordLayout& s) {
                   for (int32_t& open : s.StageOpen) open = 1;  // the quest stage starts again
                 }));
  std::string script;
  for (int f = 1700; f <= 2300; f += 300)
    script += std::to_string(f) + " key RETURN down\n" + std::to_string(f + 1) + " key RETURN up\n";
  const GameRun run =
      RunGameDumpOnly(folder, 4000, script, {"--play", "507", "--bot", "--seed", "5", "--nodraw"});
  ASSERT_EQ(run.exitStatus, 0);
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    std::vector<uint8_t> bytes = ReadBytes(RecentReplayPath(n).insert(0, folder + "/"));
    ReplayHeader header;
    ASSERT_EQ(DecodeReplayHeader(bytes.data(), bytes.size(), header), ReplayReadError::None);
    EXPECT_EQ(header.stageIndex, 507);
    EXPECT_GT(header.passes, 1000u);
    const std::string fresh = MakeGameFolder();
    WriteBytes(fresh + "/r.mrp", bytes);
    const RunnerResult r = RunRunner(fresh, {"--replay", fresh + "/r.mrp"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
  }
}

// ---- Watching ----------------------------------------------------------------------------------

// The value as JSON text, to compare whole records.
std::string JsonText(const Json& j) {
  switch (j.type) {
    case Json::Null: return "null";
    case Json::Bool: return j.boolean ? "true" : "false";
    case Json::Number: {
      char number[32];
      std::snprintf(number, sizeof number, "%.9g", j.number);
      return number;
    }
    case Json::String: return "\"" + j.text + "\"";
    case Json::Array: {
      std::string out = "[";
      for (const Json& item : j.items) out += JsonText(item) + ",";
      return out + "]";
    }
    case Json::Object: {
      std::string out = "{";
      for (const auto& [key, value] : j.fields) out += key + ":" + JsonText(value) + ",";
      return out + "}";
    }
  }
  return "";
}

// "Keep the game's speed on a slow machine" while a replay plays at 1x: passes of 40 ms fall
// behind, so passes skip drawing as in a play, and the replay still matches every check.
TEST(ReplayChecks, KeepingTheSpeedSkipsDrawingWhileAReplayPlaysAndItStillMatches) {
  const std::string folder = MakeGameFolder();
  const RunnerResult r =
      RunRunner(folder, {"--replay", KeptReplayPath("clear-stage01"), "--pass-ms", "40", "--keep-speed",
                         "--trace", folder + "/trace.jsonl"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("checks match"), std::string::npos) << r.out;
  const std::string trace = ReadWholeFile(folder + "/trace.jsonl");
  int passes = 0, skipped = 0;
  for (size_t at = 0, end; (end = trace.find('\n', at)) != std::string::npos; at = end + 1) {
    ++passes;
    skipped += ParseJson(trace.substr(at, end - at)).Has("drawingSkipped");
  }
  EXPECT_GT(passes, 400);
  EXPECT_GT(skipped, passes / 4);
}

// A game folder whose stage 1 has the kept clear as its best replay.
std::string FolderWithBestReplay() {
  const std::string folder = MakeGameFolder();
  WriteBytes(folder + "/replays/best-stage-01.mrp", ReadBytes(KeptReplayPath("clear-stage01")));
  return folder;
}

std::string Press(int frame, const char* key) {
  return std::to_string(frame) + " key " + key + " down\n" + std::to_string(frame + 1) + " key " +
         key + " up\n";
}

// The records a watch must leave as they were, as the dump shows them.
void ExpectSameGame(const Json& watched, const Json& untouched) {
  for (const char* record : {"SaveRecord", "StageRecord", "play", "balls"})
    EXPECT_EQ(JsonText(watched[record]), JsonText(untouched[record])) << record;
  EXPECT_EQ(watched["shell"]["StageIndex"].Int(), untouched["shell"]["StageIndex"].Int());
}

TEST(ReplayWatch, TheStageSelectsReplayKeyPlaysTheBestClearAndComesBack) {
  const std::string script = Press(60, "R");
  const GameRun during = RunGameDumpOnly(FolderWithBestReplay(), 700, script, {"--scene", "1", "--nodraw"});
  ASSERT_EQ(during.exitStatus, 0);
  EXPECT_EQ(during.dump["shell"]["Scene"].Int(), ScenePlay);
  EXPECT_GT(during.dump["play"]["StageScore"].Int(), 0);

  const GameRun after = RunGameDumpOnly(FolderWithBestReplay(), 1900, script, {"--scene", "1", "--nodraw"});
  const GameRun untouched = RunGameDumpOnly(FolderWithBestReplay(), 100, "", {"--scene", "1", "--nodraw"});
  EXPECT_EQ(after.dump["shell"]["Scene"].Int(), SceneStageSelect);
  EXPECT_EQ(after.dump["music"].text, "image/BGM/BGM02.mp3");  // the stage select's tune
  ExpectSameGame(after.dump, untouched.dump);
  // Without a kept replay the key does nothing.
  const GameRun none = RunGameDumpOnly(MakeGameFolder(), 200, script, {"--scene", "1", "--nodraw"});
  EXPECT_EQ(none.dump["shell"]["Scene"].Int(), SceneStageSelect);
}

TEST(ReplayWatch, PauseSpeedAndLeavingEarly) {
  const std::string script =
      Press(60, "R") + Press(200, "RIGHT") + Press(300, "SPACE") + Press(400, "SPACE") + Press(500, "X");
  const GameRun run =
      RunGame(FolderWithBestReplay(), 600, script, {"--scene", "1", "--trace-play", "--nodraw"});
  ASSERT_EQ(run.exitStatus, 0);
  auto drewText = [&run](int frame, const std::string& text) {
    const auto names = DrawnAssets(run.trace[frame]);
    return std::find(names.begin(), names.end(), "text:" + text) != names.end();
  };
  EXPECT_TRUE(drewText(150, "REPLAY"));
  EXPECT_TRUE(drewText(250, "REPLAY  x2"));
  EXPECT_TRUE(drewText(350, "REPLAY  PAUSE"));
  // Nothing of the play moves while paused.
  EXPECT_EQ(JsonText(run.trace[320]["play"]), JsonText(run.trace[390]["play"]));
  EXPECT_NE(JsonText(run.trace[420]["play"]), JsonText(run.trace[450]["play"]));
  // X fades back to the stage select with the game as it was.
  EXPECT_EQ(run.trace[599]["Scene"].Int(), SceneStageSelect);
  const GameRun untouched = RunGameDumpOnly(FolderWithBestReplay(), 100, "", {"--scene", "1", "--nodraw"});
  ExpectSameGame(run.dump, untouched.dump);
}

TEST(ReplayWatch, AWatchThatGoesOutOfStepComesBackAndSaysSo) {
  ReplayData replay = DecodeKeptReplay("clear-stage01");
  std::vector<ReplayCheck> checks;
  ASSERT_TRUE(UnpackChecks(SectionOf(replay, "CHEK").bytes, ReplayCheckCount(replay.header.passes),
                           checks));
  checks[3].hash[CheckPlay] ^= 1;
  SectionOf(replay, "CHEK").bytes = PackChecks(checks);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(EncodeReplay(replay, bytes));
  const std::string folder = MakeGameFolder();
  WriteBytes(folder + "/replays/best-stage-01.mrp", bytes);
  WriteWholeFile(folder + "/script.txt", Press(60, "R"));
  // R on pass 60; the play's first pass 113; out of step before its pass 120; back by 300.
  const RunnerResult r = RunRunner(folder, {"--scene", "1", "--frames", "300", "--input",
                                            folder + "/script.txt", "--dump", folder + "/d.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("mirubane: replay: the replay went out of step before pass 120: Play "),
            std::string::npos)
      << r.err;
  const Json dump = ParseJson(ReadWholeFile(folder + "/d.json"));
  EXPECT_EQ(dump["shell"]["Scene"].Int(), SceneStageSelect);
  EXPECT_EQ(dump["shell"]["FadeState"].Int(), 0);
}

TEST(ReplayWatch, TheMainMenusStageFileItemPlaysAReplayFileAndRefusesAForeignOne) {
  const std::string folder = FolderWithBestReplay();
  const std::string script = "0 dialog " + folder + "/replays/best-stage-01.mrp\n" +
                             Press(60, "DOWN") + Press(90, "RETURN");
  const GameRun watched = RunGameDumpOnly(folder, 1950, script, {"--scene", "0", "--nodraw"});
  ASSERT_EQ(watched.exitStatus, 0);
  EXPECT_EQ(watched.dump["shell"]["Scene"].Int(), SceneMainMenu);
  EXPECT_EQ(watched.dump["shell"]["FilePlayFlag"].Int(), 0);
  const Json& dialog = watched.dump["dialogs"][0];
  ASSERT_EQ(dialog["filters"].size(), 3u);
  EXPECT_EQ(dialog["filters"][1].text, "ミルバーネリプレイ {*.mrp}|*.mrp");
  const GameRun untouched = RunGameDumpOnly(MakeGameFolder(), 100, "", {"--scene", "0", "--nodraw"});
  ExpectSameGame(watched.dump, untouched.dump);

  // The same replay with another content hash: a message box, and the menu stays.
  ReplayData replay = DecodeKeptReplay("clear-stage01");
  replay.header.contentHash ^= 1;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(EncodeReplay(replay, bytes));
  WriteBytes(folder + "/foreign.mrp", bytes);
  const std::string foreign =
      "0 dialog " + folder + "/foreign.mrp\n" + Press(60, "DOWN") + Press(90, "RETURN");
  const GameRun refused = RunGameDumpOnly(folder, 200, foreign, {"--scene", "0", "--nodraw"});
  EXPECT_EQ(refused.dump["shell"]["Scene"].Int(), SceneMainMenu);
  const Json& box = refused.dump["messageBoxes"][refused.dump["messageBoxes"].size() - 1];
  EXPECT_EQ(box["caption"].text, "リプレイ");
  EXPECT_NE(box["text"].text.find("別の弾幕データ"), std::string::npos);
}

// ---- Keeping replays ---------------------------------------------------------------------------

// Runs a test in a folder of its own, and goes back afterwards.
class InTempFolder {
 public:
  InTempFolder() : old_(fs::current_path()) { fs::current_path(dir_.path()); }
  ~InTempFolder() { fs::current_path(old_); }
  std::string path() const { return dir_.path().string(); }

 private:
  TempDir dir_;
  fs::path old_;
};

// A replay file that only its header tells apart: `id` is its pass count.
void Keep(uint32_t id, int score, int32_t result) {
  ReplayData replay;
  replay.header.passes = id;
  replay.header.score = score;
  replay.header.result = result;
  replay.header.stageIndex = 3;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(EncodeReplay(replay, bytes));
  KeepReplay(bytes, replay.header, StageRecordLayout{});
}

// The id of the replay kept at `path`, or -1.
int64_t IdIn(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  ReplayHeader header;
  if (DecodeReplayHeader(bytes.data(), bytes.size(), header) != ReplayReadError::None) return -1;
  return header.passes;
}

// The bullet pass moves a bullet by the cosine and sine stored with its heading: a start state
// put in place over other bullets gives its own bullets theirs.
TEST(ReplayStart, PuttingTheStartInPlaceGivesItsBulletsTheirHeadings) {
  ResetGameState();
  const int entry = BulletEntry(9, 17);
  PutBullet(entry, BulletPlain, 0, 100, 100, 2.0f, 1.0f, 0.5f);
  auto image = std::make_unique<GameStateImage>();
  CaptureGameState(*image);
  SetBulletAngle(entry, 2.0f);
  RestoreGameState(*image);
  EXPECT_EQ(Headings.Cos[entry], std::cos(0.5f));
  EXPECT_EQ(Headings.Sin[entry], std::sin(0.5f));
  ResetGameState();
}

TEST(ReplayStore, KeepsTheLastTwentyPlaysAndTheBestClearOfEachStage) {
  InTempFolder folder;
  const int32_t results[] = {ReplayUnfinished, ReplayCleared, ReplayGameOver, ReplayQuit};
  // Clears are the ids 1, 5, 9, ...; id 9 scores most of them, id 15 (a quit) more still.
  for (uint32_t id = 1; id <= 23; ++id)
    Keep(id, id == 9 ? 5000 : id == 15 ? 99999 : static_cast<int>(id) * 10, results[id % 4]);
  EXPECT_EQ(IdIn(RecentReplayPath(1)), 23);
  EXPECT_EQ(IdIn(RecentReplayPath(20)), 4);
  EXPECT_FALSE(fs::exists("replays/recent-21.mrp"));
  EXPECT_EQ(BestReplayPath(3, StageRecordLayout{}), "replays/best-stage-04.mrp");
  EXPECT_EQ(IdIn(BestReplayPath(3, StageRecordLayout{})), 9);
  // A clear that only equals the best does not replace it.
  Keep(24, 5000, ReplayCleared);
  EXPECT_EQ(IdIn(RecentReplayPath(1)), 24);
  EXPECT_EQ(IdIn(BestReplayPath(3, StageRecordLayout{})), 9);
  EXPECT_EQ(BestReplayPath(502, StageRecordLayout{}), "replays/best-quest-03.mrp");
  EXPECT_EQ(BestReplayPath(60, StageRecordLayout{}), "");
  EXPECT_EQ(BestReplayPath(kStageFileIndex, StageRecordLayout{}).rfind("replays/best-file-", 0), 0u);
}

TEST(ReplayStore, AFolderThatCannotBeWrittenLosesTheReplayWithAWarning) {
  InTempFolder folder;
  WriteWholeFile("replays", "a file where the folder should be");
  testing::internal::CaptureStderr();
  Keep(1, 100, ReplayCleared);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("mirubane: replay: cannot make the folder replays"), std::string::npos) << log;
  EXPECT_EQ(ReadWholeFile("replays"), "a file where the folder should be");

  fs::remove("replays");
  fs::create_directories("replays/recent-new.mrp");  // a folder in the way of the new replay
  testing::internal::CaptureStderr();
  Keep(2, 100, ReplayGameOver);
  log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("cannot write replays/recent-new.mrp"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(RecentReplayPath(1)));
}

// --keep-replays: a copy of each replay, numbered on after the copies already in the folder (the
// soak keeps every play this way); a folder that cannot be had is a bad command line.
TEST(ReplayStore, KeptCopiesNumberOnAfterThoseInTheFolder) {
  const std::string folder = MakeGameFolder();
  const std::string kept = folder + "/kept";
  fs::create_directory(kept);
  WriteWholeFile(kept + "/play-0007.mrp", "an earlier run's");
  WriteWholeFile(kept + "/play-0031.txt", "not a replay's name");
  WriteWholeFile(kept + "/play-x.mrp", "nor this");
  // The run ends in the middle of the play: its replay is written at the end, as unfinished.
  RunnerResult r =
      RunRunner(folder, {"--play", "0", "--bot", "--frames", "300", "--keep-replays", kept});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(kept + "/play-0008.mrp"), ReadBytes(folder + "/" + RecentReplayPath(1)));
  EXPECT_EQ(ReadWholeFile(kept + "/play-0007.mrp"), "an earlier run's");
  EXPECT_FALSE(fs::exists(kept + "/play-0009.mrp"));
  r = RunRunner(folder, {"--replay", kept + "/play-0008.mrp"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(": stage 0, unfinished, score "), std::string::npos) << r.out;

  for (const std::string& bad : {folder + "/kept/play-0007.mrp", folder + "/no/such/folder"}) {
    r = RunRunner(folder, {"--play", "0", "--bot", "--frames", "10", "--keep-replays", bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.err.find("cannot make the folder"), std::string::npos) << r.err;
  }
}

// ---- A play longer than the recording's room ----------------------------------------------------

TEST(ReplayRecording, APlayLongerThanTheRoomGoesOnAndIsKeptCutShort) {
  InTempFolder folder;
  HostOptions options = HeadlessHost();
  options.noDraw = true;
  HostConfigure(options);
  ResetGameState();
  ApplySaveDefaults();
  ASSERT_EQ(PlatformInit(), 0);
  // A stage file play of one block that nothing hits: it runs until the program ends.
  StageRecord = StageRecordLayout{};
  std::fill(std::begin(StageRecord.Grid), std::end(StageRecord.Grid), -1);
  StageRecord.Grid[5 * 22 + 3] = 10;
  StageRecord.BarHalfWidth = 60;
  StageRecord.BallSteps = 3;
  Shell.StageIndex = kStageFileIndex;
  Shell.FilePlayFlag = 1;
  Shell.Scene = ScenePlay;
  Shell.FadeLevel = 260;
  constexpr size_t kRoomPasses = 100;  // an unchanged pass takes one byte
  SetReplayRecordingRoom(kPackedPassMaxBytes + kRoomPasses);
  testing::internal::CaptureStderr();
  bool ran = true;
  for (int pass = 0; pass < 400 && ran; ++pass) ran = RunPass();
  EXPECT_TRUE(ran);
  EXPECT_EQ(Shell.Scene, ScenePlay);
  EXPECT_EQ(Play.PlayPhase, PhaseRunning);
  EndReplaysWithProgram();
  PlatformShutdown();
  SetReplayRecordingRoom(kReplayRecordingRoom);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("longer than the recording's room: kept up to pass"), std::string::npos)
      << log;

  const std::vector<uint8_t> bytes = ReadBytes(RecentReplayPath(1));
  ReplayHeader header;
  ASSERT_EQ(DecodeReplayHeader(bytes.data(), bytes.size(), header), ReplayReadError::None);
  EXPECT_EQ(header.result, ReplayUnfinished);
  EXPECT_GE(header.passes, kRoomPasses - 10);
  EXPECT_LE(header.passes, kRoomPasses + 1);
  const RunnerResult r = RunRunner(folder.path(), {"--replay", RecentReplayPath(1)});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

}  // namespace

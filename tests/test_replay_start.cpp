// The start state of a replay, field by field: every field of the game's records is listed in the
// tables (or left out on purpose), and a start that no play can produce is refused before anything
// is put in place — the replays that crashed the game among them — in the window's drawing as in a
// headless run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/little_endian.h"
#include "data/replay_file.h"
#include "replay/state_fields.h"
#include "support_replay.h"
#include "support_run.h"
#include "test_files.h"

namespace {

// Adding a field to a record is a decision: list it in state_fields.cpp, held from the next format
// version if the rules read it, or with kNotInReplays if only drawing does.
TEST(ReplayStartFields, EveryByteOfEachRecordBelongsToAListedField) {
  for (int r = 0; r < kStartRecords; ++r) {
    const StateRecord& table = StartRecordTable(r);
    SCOPED_TRACE(table.name);
    std::vector<int> owner(table.size, -1);
    for (size_t f = 0; f < table.fields.size(); ++f) {
      const StateField& field = table.fields[f];
      const size_t bytes = size_t{field.count} * (field.type == FieldType::Word64 ? 8 : 4);
      ASSERT_LE(field.offset + bytes, table.size) << field.name;
      for (size_t b = field.offset; b < field.offset + bytes; ++b) {
        EXPECT_EQ(owner[b], -1) << field.name << " overlaps " << table.fields[owner[b]].name;
        owner[b] = static_cast<int>(f);
      }
      EXPECT_TRUE(field.since <= kReplayFormatVersion || field.since == kNotInReplays)
          << field.name;
    }
    for (size_t b = 0; b < table.size; ++b)
      ASSERT_NE(owner[b], -1) << "byte " << b << " of " << table.name << " is in no listed field";
  }
}

// ---- Hostile starts, through mirubane-run ------------------------------------------------------

// Element `element` of field `name` of a start record, where the replay's version lays it out.
uint8_t* FieldIn(ReplayData& replay, int record, const char* name, uint32_t element = 0) {
  const StateRecord& table = StartRecordTable(record);
  size_t at = 0;
  for (const StateField& f : table.fields) {
    if (f.since > replay.header.formatVersion) continue;
    const size_t step = f.type == FieldType::Word64 ? 8 : 4;
    if (std::strcmp(f.name, name) == 0) return SectionOf(replay, table.tag).bytes.data() + at + element * step;
    at += f.count * step;
  }
  throw std::runtime_error(std::string("no field ") + name);
}

void PutFloat(uint8_t* p, float v) { std::memcpy(p, &v, 4); }

TEST(ReplayStartFields, StartsNoPlayCanProduceAreRefusedBeforeAnythingPlays) {
  struct Case {
    const char* name;
    std::function<void(ReplayData&)> change;
    const char* why;  // the refusal's reason, on the standard error
  };
  const Case cases[] = {
      {"a ball in play heading nowhere",
       [](ReplayData& r) {
         WriteLe32(FieldIn(r, StartBalls, "BallState"), 2);
         WriteLe32(FieldIn(r, StartBalls, "BallDir"), 0x40000000);
       },
       "Balls.BallDir[0] = 1073741824 is outside 0..7"},
      {"random bytes over the balls",
       [](ReplayData& r) {
         std::mt19937 random(7);
         for (uint8_t& b : SectionOf(r, "BALL").bytes) b = static_cast<uint8_t>(random());
       },
       "Balls."},
      {"the bomb icon turned by a hair",
       [](ReplayData& r) { PutFloat(FieldIn(r, StartPlay, "BombIconSpin"), 1e-8f); },
       "Play.BombIconSpin"},
      {"a denormal spin",
       [](ReplayData& r) {
         PutFloat(FieldIn(r, StartPlay, "BombIconSpin"), std::numeric_limits<float>::denorm_min());
       },
       "Play.BombIconSpin"},
      {"a spin that is not a number",
       [](ReplayData& r) { PutFloat(FieldIn(r, StartPlay, "StarSpin"), std::nanf("")); },
       "Play.StarSpin"},
      {"a bar wider than the field",
       [](ReplayData& r) { WriteLe32(FieldIn(r, StartStage, "BarHalfWidth"), 2000000000); },
       "StageRecord.BarHalfWidth"},
      {"ball steps that never end",
       [](ReplayData& r) { WriteLe32(FieldIn(r, StartStage, "BallSteps"), 1000000000); },
       "StageRecord.BallSteps"},
      {"a save that asks the program to end",
       [](ReplayData& r) { WriteLe32(FieldIn(r, StartSave, "SaveVersion"), -9999); },
       "SaveRecord.SaveVersion"},
      {"a bullet scale that is not a number",
       [](ReplayData& r) {
         std::vector<uint8_t>& bullets = SectionOf(r, "BULT").bytes;
         const uint32_t live = static_cast<uint32_t>(ReadLe32(bullets.data()));
         PutFloat(bullets.data() + 4 + 32 * live + 4 * 1234, INFINITY);
       },
       "scale"},
      {"a start on another stage than the header's",
       [](ReplayData& r) { r.header.stageIndex = 1; },
       "the start's stage is not the header's"},
      {"the cheat without its flag",
       [](ReplayData& r) { WriteLe32(SectionOf(r, "CHEA").bytes.data(), 1); },
       "the cheat and the header's flags disagree"},
      {"a stage-file flag on a built-in stage",
       [](ReplayData& r) { WriteLe32(FieldIn(r, StartShell, "FilePlayFlag"), 1); },
       "stage-file flag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayData replay = DecodeKeptReplay("clear-stage01");
    c.change(replay);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeReplay(replay, bytes));
    const std::string folder = MakeGameFolder();
    WriteBytes(folder + "/hostile.mrp", bytes);
    // Drawn, as in the window: a value that reached the drawing could crash it there.
    const int status = RunProgram({MIRUBANE_RUN, "--dir", folder, "--replay", folder + "/hostile.mrp"},
                                  folder + "/out.txt", folder + "/err.txt");
    const std::string err = ReadWholeFile(folder + "/err.txt");
    EXPECT_EQ(status, 2) << err;
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
  }
}

}  // namespace

// The replay file in memory: the packed passes, the container and its caps, the start sections
// and the checks, whole and damaged.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <functional>
#include <memory>

#include "data/little_endian.h"
#include "data/pass_input.h"
#include "data/replay_file.h"
#include "replay/replay_flow.h"
#include "replay/state_image.h"
#include "support_replay.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The listed keys are down. `answers` holds one bit per sound call, as AllKeys pairs 32 calls with
// all 32 bits set.
PassInput Pass(std::initializer_list<int> keys, int x, int y, int buttons = 0, int calls = 0,
               uint32_t answers = 0) {
  PassInput p;
  for (int k : keys) p.SetKey(k, true);
  p.mouseX = x;
  p.mouseY = y;
  p.buttons = static_cast<uint8_t>(buttons);
  p.soundCalls = static_cast<uint8_t>(calls);
  p.soundAnswers = answers;
  return p;
}

bool SamePass(const PassInput& a, const PassInput& b) {
  // Each field is compared; the key state array is compared byte by byte.
  return std::memcmp(a.keys, b.keys, sizeof a.keys) == 0 && a.mouseX == b.mouseX &&
         a.mouseY == b.mouseY && a.buttons == b.buttons && a.soundCalls == b.soundCalls &&
         a.soundAnswers == b.soundAnswers;
}

Bytes Pack(const std::vector<PassInput>& passes) {
  // The room is sized for the widest possible pass times the number of passes, so Append can fail
  // only if a pass is wider than kPackedPassMaxBytes. The result is trimmed to the bytes written.
  Bytes room(passes.size() * kPackedPassMaxBytes);
  PassPacker packer(room.data(), room.size());
  for (const PassInput& p : passes) EXPECT_TRUE(packer.Append(p));
  room.resize(packer.size());
  return room;
}

// Every key down at once, then all up: the widest change list.
PassInput AllKeys() {
  // The largest values each field takes in these tests: x 1023, y 767, both buttons, 32 calls.
  PassInput p = Pass({}, 1023, 767, 3, 32, 0xFFFFFFFFu);
  for (int k = 0; k < 256; ++k) p.SetKey(k, true);
  return p;
}

// A replay that loads: a start image of defaults as a play of stage 4 starts, `passes` passes,
// and its checks.
ReplayData MakeReplay(uint32_t passes) {
  ReplayData replay;
  replay.header.passes = passes;
  replay.header.result = ReplayCleared;
  replay.header.stageIndex = 3;
  replay.header.score = 1234;
  auto image = std::make_unique<GameStateImage>();
  image->shell.StageIndex = 3;
  image->play.PlayPhase = PhaseRunning;
  image->play.TargetHalfWidth = image->stage.BarHalfWidth = 60;
  image->stage.BallSteps = 3;
  // Two slots in use, in different rows of the pool, so that the load test can see exactly those
  // kept and a free neighbour refilled.
  image->bullets.BulletKind[BulletEntry(5, 0)] = BulletTemplate;
  image->bullets.BulletKind[BulletEntry(9, 17)] = BulletPlain;
  AddStartSections(*image, replay);
  std::vector<PassInput> input;
  for (uint32_t i = 0; i < passes; ++i)
    input.push_back(Pass({i % 3 == 0 ? 0x2C : 0x2D}, static_cast<int>(i % 800), 700));
  replay.Add("INPT", Pack(input));
  std::vector<ReplayCheck> checks(ReplayCheckCount(passes));
  // Each check's play hash is its own index, so the loaded list can be checked by its last entry.
  for (size_t i = 0; i < checks.size(); ++i) checks[i].hash[CheckPlay] = static_cast<uint16_t>(i);
  replay.Add("CHEK", PackChecks(checks));
  return replay;
}

Bytes Encode(const ReplayData& replay) {
  Bytes out;
  EXPECT_TRUE(EncodeReplay(replay, out));
  return out;
}

ReplayReadError Load(const Bytes& bytes) {
  LoadedReplay loaded;
  return LoadReplayBytes(bytes.data(), bytes.size(), loaded);
}

// Sets a header word and writes the header's checksum again.
void PutHeaderWord(Bytes& bytes, size_t offset, uint32_t value) {
  WriteLe32(bytes.data() + offset, static_cast<int32_t>(value));
  // The checksum is the crc32 of bytes 0 to 59, kept at offset 60. Writing it again lets the
  // loader get past the header check and reach the changed field.
  WriteLe32(bytes.data() + 60, static_cast<int32_t>(crc32(0, bytes.data(), 60)));
}

}  // namespace

TEST(ReplayPasses, PackedPassesReadBackExactly) {
  const std::vector<PassInput> passes = {
      Pass({}, 0, 0),
      Pass({0x2C}, 512, 753, 1),           // a key, the mouse, a button
      Pass({0x2C}, 512, 753, 1),           // nothing changed
      Pass({0x2D, 0xC8}, 511, 0, 3, 1, 1),  // one sound answer
      AllKeys(),                            // every key, the far corner, 32 answers
      Pass({}, 0, 767, 0, 9, 0x155),
      Pass({0xFF}, 1023, 0),
  };
  // The reader must return each pass unchanged. After the last one, Next returns false with no
  // damage and the reader stands at its end.
  const Bytes packed = Pack(passes);
  PassUnpacker reader(packed.data(), packed.size());
  for (const PassInput& expected : passes) {
    PassInput got;
    ASSERT_TRUE(reader.Next(got));
    EXPECT_TRUE(SamePass(got, expected));
  }
  PassInput extra;
  EXPECT_FALSE(reader.Next(extra));
  EXPECT_FALSE(reader.Damaged());
  EXPECT_TRUE(reader.AtEnd());
  // An unchanged pass takes one byte.
  EXPECT_EQ(Pack({Pass({}, 0, 0), Pass({}, 0, 0)}).size(), 2u);
}

// Every varint of a packed pass on both sides of each byte boundary it can reach: the mouse steps
// (zigzag 126 and 127 take one byte, 128 and up two; the widest steps, zigzag 2045 and 2046, still
// two) and the key count (127 one byte, 128 to 256 two). Each pass packs to exactly the bytes
// listed and reads back as it was.
TEST(ReplayPasses, VarintsReadBackAtEveryByteBoundary) {
  // The first `count` key codes, all down: a change list of `count` keys from no key down.
  auto keysDown = [](int count) {
    PassInput p;
    for (int k = 0; k < count; ++k) p.SetKey(k, true);
    return p;
  };
  auto keyRecord = [](Bytes head, int count) {
    for (int k = 0; k < count; ++k) head.push_back(static_cast<uint8_t>(k));
    return head;
  };
  struct Case {
    const char* name;
    PassInput before, pass;
    Bytes packed;  // the pass's record
  };
  // Flag 0x02 marks an x step, 0x04 a y step and 0x01 a key list, and a key list is a count
  // followed by ascending codes. Zigzag maps +64 to 128, written 0x80 0x01. It maps −65 to 129,
  // written 0x81 0x01. A count of 256 is written 0x80 0x02.
  const Case cases[] = {
      {"x +63", Pass({}, 100, 0), Pass({}, 163, 0), {0x02, 0x7E}},
      {"x -64", Pass({}, 100, 0), Pass({}, 36, 0), {0x02, 0x7F}},
      {"x +64", Pass({}, 100, 0), Pass({}, 164, 0), {0x02, 0x80, 0x01}},
      {"x -65", Pass({}, 100, 0), Pass({}, 35, 0), {0x02, 0x81, 0x01}},
      {"x +65", Pass({}, 100, 0), Pass({}, 165, 0), {0x02, 0x82, 0x01}},
      {"x -63", Pass({}, 100, 0), Pass({}, 37, 0), {0x02, 0x7D}},
      {"x +1023", Pass({}, 0, 0), Pass({}, 1023, 0), {0x02, 0xFE, 0x0F}},
      {"x -1023", Pass({}, 1023, 0), Pass({}, 0, 0), {0x02, 0xFD, 0x0F}},
      {"y +63", Pass({}, 0, 100), Pass({}, 0, 163), {0x04, 0x7E}},
      {"y -64", Pass({}, 0, 100), Pass({}, 0, 36), {0x04, 0x7F}},
      {"y +64", Pass({}, 0, 100), Pass({}, 0, 164), {0x04, 0x80, 0x01}},
      {"y -65", Pass({}, 0, 100), Pass({}, 0, 35), {0x04, 0x81, 0x01}},
      {"y +767", Pass({}, 0, 0), Pass({}, 0, 767), {0x04, 0xFE, 0x0B}},
      {"y -767", Pass({}, 0, 767), Pass({}, 0, 0), {0x04, 0xFD, 0x0B}},
      {"x and y +64", Pass({}, 100, 100), Pass({}, 164, 164), {0x06, 0x80, 0x01, 0x80, 0x01}},
      {"1 key", PassInput{}, keysDown(1), keyRecord({0x01, 0x01}, 1)},
      {"127 keys", PassInput{}, keysDown(127), keyRecord({0x01, 0x7F}, 127)},
      {"128 keys", PassInput{}, keysDown(128), keyRecord({0x01, 0x80, 0x01}, 128)},
      {"255 keys", PassInput{}, keysDown(255), keyRecord({0x01, 0xFF, 0x01}, 255)},
      {"256 keys", PassInput{}, keysDown(256), keyRecord({0x01, 0x80, 0x02}, 256)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Packing `before` alone gives the length of its own record, so the bytes after it are the
    // record of the second pass.
    const size_t first = Pack({c.before}).size();
    const Bytes packed = Pack({c.before, c.pass});
    EXPECT_EQ(Bytes(packed.begin() + static_cast<ptrdiff_t>(first), packed.end()), c.packed);
    PassUnpacker reader(packed.data(), packed.size());
    PassInput before, pass;
    const bool read = reader.Next(before) && reader.Next(pass);
    EXPECT_TRUE(read);
    EXPECT_FALSE(reader.Damaged());
    if (!read) continue;
    EXPECT_TRUE(SamePass(before, c.before));
    EXPECT_TRUE(SamePass(pass, c.pass));
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(ReplayPasses, APassThatDoesNotFitWritesNothing) {
  // The room holds exactly one pass of the widest kind.
  Bytes room(kPackedPassMaxBytes);
  PassPacker packer(room.data(), room.size());
  ASSERT_TRUE(packer.Append(AllKeys()));
  const size_t used = packer.size();
  EXPECT_LE(used, kPackedPassMaxBytes);
  PassInput none;  // every key toggles back: the same size again
  // Putting every key back up is as wide a change as putting them all down, so it cannot fit.
  // Append must refuse it whole and leave size() where it was.
  EXPECT_FALSE(packer.Append(none));
  EXPECT_EQ(packer.size(), used);
}

TEST(ReplayPasses, DamagedChangeListsAreRefused) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Steps are relative to a start of all zeros, so a step of −1 (zigzag 1) puts x below 0 and +768
  // puts y past 767. 0x20 is none of the flags used by a whole pass. 0x82 0x00 carries a zero tail
  // byte, so a shorter form exists. With two sound calls, the answer byte 0x04 sets bit 2, past
  // the calls.
  const Case cases[] = {
      {"unknown flag", {0x20}},
      {"key count 0", {0x01, 0x00}},
      {"keys not ascending", {0x01, 0x02, 0x10, 0x05}},
      {"a key twice", {0x01, 0x02, 0x10, 0x10}},
      {"key list cut short", {0x01, 0x03, 0x10}},
      {"mouse x step of 0", {0x02, 0x00}},
      {"mouse x below 0", {0x02, 0x01}},
      {"mouse y past 767", {0x04, 0x80, 0x0C}},  // +768
      {"varint cut short", {0x02, 0x80}},
      {"varint too long", {0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"varint longer than needed", {0x02, 0x82, 0x00}},
      {"buttons unchanged", {0x08, 0x00}},
      {"buttons past 3", {0x08, 0x04}},
      {"no sound calls", {0x10, 0x00}},
      {"33 sound calls", {0x10, 33, 0, 0, 0, 0, 0}},
      {"answer past the calls", {0x10, 0x02, 0x04}},
      {"answers cut short", {0x10, 0x09, 0x01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PassUnpacker reader(c.bytes.data(), c.bytes.size());
    PassInput pass;
    // Next refuses the record and Damaged turns true. This is apart from a plain end of input,
    // where Damaged stays false.
    EXPECT_FALSE(reader.Next(pass));
    EXPECT_TRUE(reader.Damaged());
  }
}

TEST(ReplayFile, WholeReplaysLoadWithTheirHeaderStartAndChecks) {
  // Zero passes, one pass, the two sides of the 40-pass check boundary, and a longer run.
  for (uint32_t passes : {0u, 1u, 40u, 41u, 200u}) {
    SCOPED_TRACE(passes);
    const Bytes bytes = Encode(MakeReplay(passes));
    ReplayHeader header;
    ASSERT_EQ(DecodeReplayHeader(bytes.data(), bytes.size(), header), ReplayReadError::None);
    EXPECT_EQ(header.passes, passes);
    EXPECT_EQ(header.score, 1234);
    LoadedReplay loaded;
    ASSERT_EQ(LoadReplayBytes(bytes.data(), bytes.size(), loaded), ReplayReadError::None);
    EXPECT_EQ(loaded.header.stageIndex, 3);
    ASSERT_EQ(loaded.checks.size(), ReplayCheckCount(passes));
    EXPECT_EQ(loaded.checks.back().hash[CheckPlay], loaded.checks.size() - 1);
    // The bullet view keeps the slots in use; the rest of a free slot gets the filler.
    const BulletPoolArrays& b = loaded.start->bullets;
    EXPECT_EQ(b.BulletKind[BulletEntry(5, 0)], BulletTemplate);
    EXPECT_EQ(b.BulletKind[BulletEntry(9, 17)], BulletPlain);
    EXPECT_EQ(b.BulletX[BulletEntry(9, 18)], 7777.0f);
    EXPECT_EQ(b.BulletAngle[BulletEntry(9, 0)], 0.0f);  // a slot 0 keeps its angle
  }
  // A check is added once the count goes past 40 passes: 0 passes have 1 check, 40 have 2 and 41
  // have 3.
  EXPECT_EQ(ReplayCheckCount(0), 1u);
  EXPECT_EQ(ReplayCheckCount(40), 2u);
  EXPECT_EQ(ReplayCheckCount(41), 3u);
}

TEST(ReplayFile, DamagedAndHostileBytesAreRefused) {
  // A 100-pass replay that loads. Each case damages its own copy.
  const Bytes good = Encode(MakeReplay(100));
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    ReplayReadError expected;
  };
  // The header words used are: format version at 8, game version 12, flags 20, stage index 24,
  // result 28, passes 36, data size 40, packed size 44 and a reserved word at 52. Cases that write
  // through PutHeaderWord keep the checksum right, so only the field itself is wrong. Changing
  // byte 33 directly fails the checksum instead.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, ReplayReadError::NotAReplay},
      {"another magic", [](Bytes& b) { b[3] ^= 1; }, ReplayReadError::NotAReplay},
      {"cut inside the header", [](Bytes& b) { b.resize(40); }, ReplayReadError::Damaged},
      {"cut after the header", [](Bytes& b) { b.resize(64); }, ReplayReadError::Damaged},
      {"cut in the data", [](Bytes& b) { b.resize(b.size() - 9); }, ReplayReadError::Damaged},
      {"a byte more", [](Bytes& b) { b.push_back(0); }, ReplayReadError::Damaged},
      {"a header byte changed", [](Bytes& b) { b[33] ^= 0x40; }, ReplayReadError::Damaged},
      {"a data byte changed", [](Bytes& b) { b[b.size() / 2] ^= 0x10; },
       ReplayReadError::Damaged},
      {"a later format version", [](Bytes& b) { PutHeaderWord(b, 8, kReplayFormatVersion + 1); },
       ReplayReadError::ForeignVersion},
      {"format version 0", [](Bytes& b) { PutHeaderWord(b, 8, 0); },
       ReplayReadError::ForeignVersion},
      // The game's version only says who recorded it: an update keeps replays watchable.
      {"another game version", [](Bytes& b) { PutHeaderWord(b, 12, 0x00010006); },
       ReplayReadError::None},
      {"a stage no play starts on", [](Bytes& b) { PutHeaderWord(b, 24, 999); },
       ReplayReadError::Damaged},
      {"a stage index below 0", [](Bytes& b) { PutHeaderWord(b, 24, 0xFFFFFFFFu); },
       ReplayReadError::Damaged},
      {"passes over the cap", [](Bytes& b) { PutHeaderWord(b, 36, kReplayMaxPasses + 1); },
       ReplayReadError::Damaged},
      {"an unknown result", [](Bytes& b) { PutHeaderWord(b, 28, 9); }, ReplayReadError::Damaged},
      {"an unknown flag", [](Bytes& b) { PutHeaderWord(b, 20, 4); }, ReplayReadError::Damaged},
      {"a reserved word set", [](Bytes& b) { PutHeaderWord(b, 52, 1); },
       ReplayReadError::Damaged},
      {"data size over the cap", [](Bytes& b) { PutHeaderWord(b, 40, 64u << 20); },
       ReplayReadError::Damaged},
      {"data size past what zlib can give",
       [](Bytes& b) { PutHeaderWord(b, 40, static_cast<uint32_t>(b.size()) * 2000); },
       ReplayReadError::Damaged},
      {"data size smaller than the data", [](Bytes& b) { PutHeaderWord(b, 40, 100); },
       ReplayReadError::Damaged},
      {"packed size wrong", [](Bytes& b) { PutHeaderWord(b, 44, 10); }, ReplayReadError::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = good;
    c.damage(bytes);
    EXPECT_EQ(Load(bytes), c.expected);
  }
}

TEST(ReplayFile, SectionsThatDoNotFitTheGameAreRefused) {
  struct Case {
    const char* name;
    std::function<void(ReplayData&)> change;
    ReplayReadError expected;
  };
  // Each case changes the replay and then encodes it again, so the container and its checksums are
  // sound and only the content breaks the rules. The first case grows the PLAY section by a byte.
  // The header claims 101 passes while the input holds 100. 0xE0 puts bits outside every flag into
  // the first pass. The bullet section is given an in-use count of 110001 and a slot number of
  // 110000.
  const Case cases[] = {
      {"a record of another size", [](ReplayData& r) { SectionOf(r, "PLAY").bytes.push_back(0); },
       ReplayReadError::Damaged},
      {"a record missing", [](ReplayData& r) { r.sections.erase(r.sections.begin()); },
       ReplayReadError::Damaged},
      {"an unknown section", [](ReplayData& r) { r.Add("XTRA", {1, 2}); },
       ReplayReadError::Damaged},
      {"a section twice", [](ReplayData& r) { r.Add("PLAY", SectionOf(r, "PLAY").bytes); },
       ReplayReadError::Damaged},
      {"more passes than the input holds", [](ReplayData& r) { r.header.passes = 101; },
       ReplayReadError::Damaged},
      {"input left over", [](ReplayData& r) { SectionOf(r, "INPT").bytes.push_back(0); },
       ReplayReadError::Damaged},
      {"damaged input", [](ReplayData& r) { SectionOf(r, "INPT").bytes[0] = 0xE0; },
       ReplayReadError::Damaged},
      {"a check missing", [](ReplayData& r) { SectionOf(r, "CHEK").bytes.resize(30); },
       ReplayReadError::Damaged},
      {"the cheat and the header disagree",
       [](ReplayData& r) { r.header.flags = ReplayBulletsHarmless; }, ReplayReadError::Damaged},
      {"more bullets in use than slots",
       [](ReplayData& r) { WriteLe32(SectionOf(r, "BULT").bytes.data(), 110001); },
       ReplayReadError::Damaged},
      {"a bullet slot past the pool",
       [](ReplayData& r) { WriteLe32(SectionOf(r, "BULT").bytes.data() + 36, 110000); },
       ReplayReadError::Damaged},
      {"a free slot listed as in use",
       [](ReplayData& r) { WriteLe32(SectionOf(r, "BULT").bytes.data() + 16, 0); },
       ReplayReadError::Damaged},
      {"slots out of order",
       [](ReplayData& r) { WriteLe32(SectionOf(r, "BULT").bytes.data() + 36, 1000); },
       ReplayReadError::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayData replay = MakeReplay(100);
    c.change(replay);
    // Encode rebuilds the header and checksums from the changed sections.
    EXPECT_EQ(Load(Encode(replay)), c.expected);
  }
}

TEST(ReplayChecks, PackedChecksReadBackAndDamageIsRefused) {
  std::vector<ReplayCheck> checks(5);
  for (int i = 0; i < 5; ++i)
    for (int r = 0; r < kCheckRecords; ++r)
      checks[i].hash[r] = static_cast<uint16_t>(r < 3 ? 7 : i * 1000 + r);  // some stay the same
  const Bytes packed = PackChecks(checks);
  std::vector<ReplayCheck> back;
  ASSERT_TRUE(UnpackChecks(packed, 5, back));
  ASSERT_EQ(back.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(std::memcmp(back[i].hash, checks[i].hash, sizeof checks[i].hash), 0);
  // The count given must match the packed checks exactly, in both directions.
  EXPECT_FALSE(UnpackChecks(packed, 4, back));  // bytes left over
  EXPECT_FALSE(UnpackChecks(packed, 6, back));  // one missing
  Bytes firstPartial = packed;
  firstPartial[0] = 0x01;  // the first check must hold every record
  EXPECT_FALSE(UnpackChecks(firstPartial, 5, back));
  EXPECT_FALSE(UnpackChecks(Bytes{0xFF, 0xFF}, 1, back));  // records that do not exist
  // A count of 0xFFFFFFFF from zero bytes must be refused, not used to size the result.
  EXPECT_FALSE(UnpackChecks(Bytes{}, 0xFFFFFFFFu, back));  // a count the bytes cannot hold
  // Only records that differ are named. Records 0 to 2 are equal, and record r reads 1000 + r
  // against 2000 + r in hex: Balls, r = 3, is 1003 = 0x03eb against 2003 = 0x07d3.
  EXPECT_EQ(DescribeCheckDifference(checks[1], checks[2]),
            " Balls 03eb -> 07d3, Board 03ec -> 07d4, Bullets 03ed -> 07d5, Emitters 03ee -> 07d6, "
            "Laser 03ef -> 07d7, Bomb 03f0 -> 07d8, SaveRecord 03f1 -> 07d9, StageRecord 03f2 -> "
            "07da");
}

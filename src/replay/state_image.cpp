/*
 * Captures, stores, reads back and restores a replay's start state, and also makes and packs the
 * state checks taken during a play. CaptureGameState copies the game's globals into a
 * GameStateImage, and RestoreGameState writes them back. AddStartSections and ReadStartSections
 * turn an image into tagged sections and back: the fixed records go through the state_fields
 * tables, and the bullet pool goes through its own view. HashGameState reduces the live globals to
 * one 16-bit hash per check record, using the same tables and bullet view. PackChecks and
 * UnpackChecks store a series of such checks, writing only the hashes that changed.
 */
#include "replay/state_image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "replay/state_fields.h"
#include "base/fnv1a.h"
#include "core/run_cheats.h"
#include "core/shell_state.h"

// Sections are written by copying memory bytes, so a file's words follow the host's byte order;
// this assert pins that order to little-endian.
static_assert(std::endian::native == std::endian::little,
              "replays hold the records' 32-bit fields as the little-endian host lays them out");

// DescribeCheckDifference indexes these names by check record number, so their order must match
// the Check... indices that HashGameState fills.
const char* const kCheckRecordNames[kCheckRecords] = {
    "Shell", "Random", "Play", "Balls", "Board", "Bullets",
    "Emitters", "Laser", "Bomb", "SaveRecord", "StageRecord"};

namespace {

constexpr int kKeptSizeSlots = 8;  // slots 0..7 of a cell keep their stale BulletSize
constexpr float kFillerFloat = 7777.0f;
constexpr int32_t kFillerInt = 7777;

// The bullet pool as a replay keeps it, fed to `out(data, size)` piece by piece: the slots in use
// with all their fields, then what a play can read of the free ones (see state_image.h).
template <class Out>
void VisitBulletView(const BulletPoolArrays& b, Out&& out) {
  // The first word is the count of slots in use, so a reader can work out the exact section size
  // before reading any slot.
  uint32_t live = 0;
  for (int kind : b.BulletKind) live += kind != BulletFree;
  out(&live, 4);
  for (uint32_t entry = 0; entry < kBulletSlots; ++entry) {
    if (b.BulletKind[entry] == BulletFree) continue;
    // Each live slot takes 8 words (32 bytes): its index, then X, Y, kind, image, size, angle and
    // speed. These are the offsets 0..28 that ReadBulletView reads them from.
    out(&entry, 4);
    out(&b.BulletX[entry], 4);
    out(&b.BulletY[entry], 4);
    out(&b.BulletKind[entry], 4);
    out(&b.BulletImage[entry], 4);
    out(&b.BulletSize[entry], 4);
    out(&b.BulletAngle[entry], 4);
    out(&b.BulletSpeed[entry], 4);
  }
  // Free slots appear only through what follows: all of BulletScale, slot 0's angle for every
  // cell, the first kKeptSizeSlots sizes for every cell, and CellTurnCounted.
  out(b.BulletScale, sizeof b.BulletScale);
  for (int cell = 0; cell < kGridCells; ++cell) out(&b.BulletAngle[BulletEntry(cell, 0)], 4);
  for (int cell = 0; cell < kGridCells; ++cell)
    out(&b.BulletSize[BulletEntry(cell, 0)], 4 * kKeptSizeSlots);
  out(b.CellTurnCounted, sizeof b.CellTurnCounted);
}

constexpr size_t kLiveSlotBytes = 32;
// With 3 live slots, for example, the section is kBulletViewFixedBytes + 96 bytes. The fixed part
// is the count word, the scales, one angle and 8 sizes per cell, and the turn counts.
constexpr size_t kBulletViewFixedBytes =
    4 + sizeof(BulletPoolArrays::BulletScale) + 4 * kGridCells * (1 + kKeptSizeSlots) +
    sizeof(BulletPoolArrays::CellTurnCounted);

bool Finite(float v) { return std::isfinite(v); }
bool Position(float v) { return v >= kBulletPositionMin && v <= kBulletPositionMax; }

// Reads what VisitBulletView wrote; the rest of the pool gets the filler. Every value must be one
// a play can leave: a slot in use within the removal bounds' reach, finite numbers everywhere.
bool ReadBulletView(const std::vector<uint8_t>& bytes, BulletPoolArrays& b, std::string& why) {
  // `why` is reset before each stage of checks, so a false return names the stage that failed.
  why = "the bullet pool does not decode";
  if (bytes.size() < 4) return false;
  uint32_t live;
  std::memcpy(&live, bytes.data(), 4);
  // live is bounded first, and the size must then match exactly for that many slots.
  if (live > static_cast<uint32_t>(kBulletSlots) ||
      bytes.size() != kBulletViewFixedBytes + live * kLiveSlotBytes)
    return false;
  // The whole pool is reset first: every slot is marked free, with 7777 in its floats and image.
  // The live slots and kept pieces below overwrite their parts, so this reset must come before
  // them.
  std::fill(std::begin(b.BulletKind), std::end(b.BulletKind), BulletFree);
  for (float* a : {b.BulletX, b.BulletY, b.BulletSize, b.BulletAngle, b.BulletSpeed})
    std::fill(a, a + kBulletSlots, kFillerFloat);
  std::fill(std::begin(b.BulletImage), std::end(b.BulletImage), kFillerInt);
  const uint8_t* p = bytes.data() + 4;
  // previous starts at -1, as an int64, so slot 0 may come first. Entries must strictly increase,
  // which refuses duplicates and matches the order VisitBulletView writes.
  int64_t previous = -1;
  for (uint32_t i = 0; i < live; ++i, p += kLiveSlotBytes) {
    uint32_t entry;
    int32_t kind;
    std::memcpy(&entry, p, 4);
    std::memcpy(&kind, p + 12, 4);
    if (entry >= static_cast<uint32_t>(kBulletSlots) || entry <= previous || kind == BulletFree ||
        kind < BulletTemplate || kind > kLastBulletKind)
      return false;
    previous = entry;
    std::memcpy(&b.BulletX[entry], p + 4, 4);
    std::memcpy(&b.BulletY[entry], p + 8, 4);
    b.BulletKind[entry] = kind;
    std::memcpy(&b.BulletImage[entry], p + 16, 4);
    std::memcpy(&b.BulletSize[entry], p + 20, 4);
    std::memcpy(&b.BulletAngle[entry], p + 24, 4);
    std::memcpy(&b.BulletSpeed[entry], p + 28, 4);
    // Positions must lie within kBulletPositionMin..kBulletPositionMax, while the other floats
    // need only be finite.
    if (!Position(b.BulletX[entry]) || !Position(b.BulletY[entry]) ||
        !Finite(b.BulletSize[entry]) || !Finite(b.BulletAngle[entry]) ||
        !Finite(b.BulletSpeed[entry])) {
      why = "the bullet in slot " + std::to_string(entry) + " is out of range";
      return false;
    }
  }
  std::memcpy(b.BulletScale, p, sizeof b.BulletScale);
  p += sizeof b.BulletScale;
  // The kept angles and sizes are written after the live slots. Where a live slot is also one of a
  // cell's kept slots, this later copy is the value that stays.
  for (int cell = 0; cell < kGridCells; ++cell, p += 4)
    std::memcpy(&b.BulletAngle[BulletEntry(cell, 0)], p, 4);
  for (int cell = 0; cell < kGridCells; ++cell, p += 4 * kKeptSizeSlots)
    std::memcpy(&b.BulletSize[BulletEntry(cell, 0)], p, 4 * kKeptSizeSlots);
  std::memcpy(b.CellTurnCounted, p, sizeof b.CellTurnCounted);
  why = "a bullet slot's scale, angle or size is not finite";
  // These checks run once everything is read. A NaN or infinity in any scale, kept size or kept
  // angle refuses the whole section.
  if (!std::all_of(std::begin(b.BulletScale), std::end(b.BulletScale), Finite)) return false;
  for (int cell = 0; cell < kGridCells; ++cell) {
    const int first = BulletEntry(cell, 0);
    if (!std::all_of(b.BulletSize + first, b.BulletSize + first + kKeptSizeSlots, Finite) ||
        !Finite(b.BulletAngle[first]))
      return false;
  }
  why = "a cell's turn count is not 0 or 1";
  if (!std::all_of(std::begin(b.CellTurnCounted), std::end(b.CellTurnCounted),
                   [](int32_t v) { return v == 0 || v == 1; }))
    return false;
  why.clear();
  return true;
}

// Where each start record sits in an image.
void* RecordIn(GameStateImage& i, int record) {
  switch (record) {
    case StartShell: return &i.shell;
    case StartPass: return &i.pass;
    case StartRandom: return &i.random;
    case StartCheat: return &i.bulletsHarmless;
    case StartPlay: return &i.play;
    case StartBalls: return &i.balls;
    case StartBoard: return &i.board;
    case StartEmitters: return &i.emitters;
    case StartLaser: return &i.laser;
    case StartBomb: return &i.bomb;
    case StartSave: return &i.save;
    case StartStage: return &i.stage;
  }
  // Returns nullptr for a number outside StartRecord; every caller here loops over
  // 0..kStartRecords - 1.
  return nullptr;
}
constexpr char kBulletTag[4] = {'B', 'U', 'L', 'T'};

// What the header says agrees with the start state.
std::string DisagreementWithHeader(const GameStateImage& image, const ReplayHeader& header) {
  // All four checks read values that the shell and cheat sections supplied, so this runs only
  // after they are read.
  if (image.shell.StageIndex != header.stageIndex)
    return "the start's stage is not the header's";
  // FilePlayFlag must be 1 for the stage-file index and 0 for every other stage.
  if (image.shell.FilePlayFlag != (image.shell.StageIndex == kStageFileIndex ? 1 : 0))
    return "the start's stage-file flag does not fit its stage";
  if (image.shell.FilePlayFromEditor == 1 && image.shell.FilePlayFlag != 1)
    return "a test play from the editor that is not a stage-file play";
  if (image.bulletsHarmless != (header.flags & ReplayBulletsHarmless ? 1 : 0))
    return "the cheat and the header's flags disagree";
  return {};
}

ReplayShellFields ShellFieldsNow() {
  const ShellState& s = Shell;
  // Aggregate initialisation follows declaration order, so this list must follow
  // ReplayShellFields' member order.
  return {s.StageIndex,          s.FilePlayFlag,        s.StageIndexBeforeFilePlay,
          s.BallStockBeforeFilePlay, s.BombsBeforeFilePlay, s.SpareLivesBeforeFilePlay,
          s.FilePlayFromEditor};
}

// Folds the hash to 16 bits by xoring its halves: for example, 0x12345678 gives 0x5678 ^ 0x1234 =
// 0x444C.
uint16_t Fold(uint32_t hash) { return static_cast<uint16_t>(hash ^ (hash >> 16)); }

uint16_t HashOf(int record, const void* value, uint32_t version) {
  // Each record starts its own FNV-1a chain, so one record's hash never depends on another's.
  return Fold(HashRecord(StartRecordTable(record), value, version, kFnv1aStart));
}

}  // namespace

void CaptureGameState(GameStateImage& image) {
  // The shell and pass values come from the single Shell global; the other records are copied
  // whole.
  image.shell = ShellFieldsNow();
  std::copy(std::begin(Shell.KeyHoldFrames), std::end(Shell.KeyHoldFrames),
            image.pass.KeyHoldFrames);
  image.pass.FadeState = Shell.FadeState;
  image.pass.FadeLevel = Shell.FadeLevel;
  image.bulletsHarmless = RunCheats.BulletsHarmless;
  image.play = Play;
  image.balls = Balls;
  image.board = Board;
  image.emitters = Emitters;
  image.laser = Laser;
  image.bomb = Bomb;
  image.save = SaveRecord;
  image.stage = StageRecord;
  image.bullets = Bullets;
}

void RestoreGameState(const GameStateImage& image) {
  ShellState& s = Shell;
  s.StageIndex = image.shell.StageIndex;
  s.FilePlayFlag = image.shell.FilePlayFlag;
  s.StageIndexBeforeFilePlay = image.shell.StageIndexBeforeFilePlay;
  s.BallStockBeforeFilePlay = image.shell.BallStockBeforeFilePlay;
  s.BombsBeforeFilePlay = image.shell.BombsBeforeFilePlay;
  s.SpareLivesBeforeFilePlay = image.shell.SpareLivesBeforeFilePlay;
  s.FilePlayFromEditor = image.shell.FilePlayFromEditor;
  RunCheats.BulletsHarmless = image.bulletsHarmless;
  Play = image.play;
  Balls = image.balls;
  Board = image.board;
  Emitters = image.emitters;
  Laser = image.laser;
  Bomb = image.bomb;
  SaveRecord = image.save;
  StageRecord = image.stage;
  Bullets = image.bullets;
  // This runs last, once Bullets holds the image's pool.
  BulletHeadingsFromAngles();
}

void AddStartSections(const GameStateImage& image, ReplayData& replay) {
  for (int record = 0; record < kStartRecords; ++record) {
    const StateRecord& table = StartRecordTable(record);
    std::vector<uint8_t> bytes;
    // RecordIn takes a non-const image, but WriteRecord only reads through the pointer. Sections
    // are always written at kReplayFormatVersion.
    WriteRecord(table, RecordIn(const_cast<GameStateImage&>(image), record), kReplayFormatVersion,
                bytes);
    replay.Add(table.tag, std::move(bytes));
  }
  std::vector<uint8_t> bullets;
  // The fixed part is the least the view takes; each live slot adds 32 bytes.
  bullets.reserve(kBulletViewFixedBytes);
  VisitBulletView(image.bullets, [&bullets](const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bullets.insert(bullets.end(), p, p + size);
  });
  replay.Add(kBulletTag, std::move(bullets));
}

ReplayReadError ReadStartSections(const ReplayData& replay, GameStateImage& image,
                                  std::string& why) {
  // The replay's own format version decides which fields each section holds, so an older file
  // leaves newer fields as the image held them.
  const uint32_t version = replay.header.formatVersion;
  for (int record = 0; record < kStartRecords; ++record) {
    const StateRecord& table = StartRecordTable(record);
    const ReplaySection* s = replay.Find(table.tag);
    if (!s) {
      why = std::string("no section ") + table.tag;
      return ReplayReadError::Damaged;
    }
    // The first missing or refused section stops the read, with ReadRecord's message left in
    // `why`.
    if (!ReadRecord(table, s->bytes.data(), s->bytes.size(), version, RecordIn(image, record),
                    why))
      return ReplayReadError::Damaged;
  }
  const ReplaySection* bullets = replay.Find(kBulletTag);
  if (!bullets) {
    why = "no section BULT";
    return ReplayReadError::Damaged;
  }
  if (!ReadBulletView(bullets->bytes, image.bullets, why)) return ReplayReadError::Damaged;
  // The header is compared only after every section is in the image.
  why = DisagreementWithHeader(image, replay.header);
  return why.empty() ? ReplayReadError::None : ReplayReadError::Damaged;
}

ReplayCheck HashGameState(uint64_t random, uint32_t version) {
  // The random state is passed in rather than read from a global. The pass and cheat records are
  // not hashed.
  const ReplayShellFields shell = ShellFieldsNow();
  ReplayCheck c;
  c.hash[CheckShell] = HashOf(StartShell, &shell, version);
  c.hash[CheckRandom] = HashOf(StartRandom, &random, version);
  c.hash[CheckPlay] = HashOf(StartPlay, &Play, version);
  c.hash[CheckBalls] = HashOf(StartBalls, &Balls, version);
  c.hash[CheckBoard] = HashOf(StartBoard, &Board, version);
  uint32_t bullets = kFnv1aStart;
  VisitBulletView(Bullets, [&bullets](const void* data, size_t size) {
    // Every piece the view hands out is a whole number of 4-byte words, so size / 4 covers it
    // exactly.
    bullets = Fnv1aWords(data, size / 4, bullets);
  });
  c.hash[CheckBullets] = Fold(bullets);
  c.hash[CheckEmitters] = HashOf(StartEmitters, &Emitters, version);
  c.hash[CheckLaser] = HashOf(StartLaser, &Laser, version);
  c.hash[CheckBomb] = HashOf(StartBomb, &Bomb, version);
  c.hash[CheckSave] = HashOf(StartSave, &SaveRecord, version);
  c.hash[CheckStage] = HashOf(StartStage, &StageRecord, version);
  return c;
}

uint32_t ReplayCheckCount(uint32_t passes) {
  // With E = kReplayCheckEvery and passes = 2E + 3, this gives 2 + 1 + 1 = 4 checks, at passes 0,
  // E, 2E and 2E + 3. With passes = 2E it gives 3, because the last pass is already a multiple.
  // This matches IsReplayCheckPass over passes 0..passes.
  return passes / kReplayCheckEvery + 1 + (passes % kReplayCheckEvery != 0 ? 1 : 0);
}

bool IsReplayCheckPass(uint32_t pass, uint32_t passes) {
  return pass % kReplayCheckEvery == 0 || pass == passes;
}

// Each check: a 16-bit mask of the records whose hash changed since the check before (the first
// check has them all), then those hashes, low byte first.
std::vector<uint8_t> PackChecks(const std::vector<ReplayCheck>& checks) {
  std::vector<uint8_t> out;
  ReplayCheck previous;
  // The first check writes its mask and every hash. A later check in which only two records
  // changed takes 6 bytes: the mask and those two hashes.
  for (size_t i = 0; i < checks.size(); ++i) {
    uint16_t mask = 0;
    for (int r = 0; r < kCheckRecords; ++r)
      if (i == 0 || checks[i].hash[r] != previous.hash[r]) mask |= static_cast<uint16_t>(1u << r);
    out.push_back(static_cast<uint8_t>(mask));
    out.push_back(static_cast<uint8_t>(mask >> 8));
    for (int r = 0; r < kCheckRecords; ++r) {
      if (!(mask & (1u << r))) continue;
      out.push_back(static_cast<uint8_t>(checks[i].hash[r]));
      out.push_back(static_cast<uint8_t>(checks[i].hash[r] >> 8));
    }
    previous = checks[i];
  }
  return out;
}

bool UnpackChecks(const std::vector<uint8_t>& bytes, uint32_t count,
                  std::vector<ReplayCheck>& checks) {
  checks.clear();
  // Every check takes at least its 2-byte mask, so a count beyond size / 2 is refused before
  // reserve can allocate for it.
  if (count > bytes.size() / 2) return false;  // each check takes at least its mask
  checks.reserve(count);
  size_t at = 0;
  ReplayCheck current;
  auto read16 = [&bytes, &at](uint16_t& v) {
    if (bytes.size() - at < 2) return false;
    v = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
    at += 2;
    return true;
  };
  constexpr uint16_t kAllRecords = (1u << kCheckRecords) - 1;
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t mask;
    // Bits beyond the check records are refused, and the first check must carry every hash.
    // `current` is thus fully set before later checks carry their unchanged hashes forward in it.
    if (!read16(mask) || (mask & ~kAllRecords) || (i == 0 && mask != kAllRecords)) return false;
    for (int r = 0; r < kCheckRecords; ++r)
      if ((mask & (1u << r)) && !read16(current.hash[r])) return false;
    checks.push_back(current);
  }
  // Bytes left over after the last check also count as a failure.
  return at == bytes.size();
}

std::string DescribeCheckDifference(const ReplayCheck& expected, const ReplayCheck& actual) {
  std::string out;
  for (int r = 0; r < kCheckRecords; ++r) {
    if (expected.hash[r] == actual.hash[r]) continue;
    char item[64];
    // The first item gets an empty separator, so the result reads like " Play 1a2b -> 3c4d,
    // Bullets 0f00 -> 0f01". It is empty when the two checks agree.
    std::snprintf(item, sizeof item, "%s %s %04x -> %04x", out.empty() ? "" : ",",
                  kCheckRecordNames[r], expected.hash[r], actual.hash[r]);
    out += item;
  }
  return out;
}

#include "replay/state_image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "shell/fnv1a.h"
#include "shell/run_cheats.h"
#include "shell/shell_state.h"

static_assert(std::endian::native == std::endian::little,
              "replays hold the records' 32-bit fields as the little-endian host lays them out");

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
  uint32_t live = 0;
  for (int kind : b.BulletKind) live += kind != BulletFree;
  out(&live, 4);
  for (uint32_t entry = 0; entry < kBulletSlots; ++entry) {
    if (b.BulletKind[entry] == BulletFree) continue;
    out(&entry, 4);
    out(&b.BulletX[entry], 4);
    out(&b.BulletY[entry], 4);
    out(&b.BulletKind[entry], 4);
    out(&b.BulletImage[entry], 4);
    out(&b.BulletSize[entry], 4);
    out(&b.BulletAngle[entry], 4);
    out(&b.BulletSpeed[entry], 4);
  }
  out(b.BulletScale, sizeof b.BulletScale);
  for (int cell = 0; cell < kGridCells; ++cell) out(&b.BulletAngle[BulletEntry(cell, 0)], 4);
  for (int cell = 0; cell < kGridCells; ++cell)
    out(&b.BulletSize[BulletEntry(cell, 0)], 4 * kKeptSizeSlots);
  out(b.CellTurnCounted, sizeof b.CellTurnCounted);
}

constexpr size_t kLiveSlotBytes = 32;
constexpr size_t kBulletViewFixedBytes =
    4 + sizeof(BulletPoolArrays::BulletScale) + 4 * kGridCells * (1 + kKeptSizeSlots) +
    sizeof(BulletPoolArrays::CellTurnCounted);

// Reads what VisitBulletView wrote; the rest of the pool gets the filler.
bool ReadBulletView(const std::vector<uint8_t>& bytes, BulletPoolArrays& b) {
  if (bytes.size() < 4) return false;
  uint32_t live;
  std::memcpy(&live, bytes.data(), 4);
  if (live > static_cast<uint32_t>(kBulletSlots) ||
      bytes.size() != kBulletViewFixedBytes + live * kLiveSlotBytes)
    return false;
  std::fill(std::begin(b.BulletKind), std::end(b.BulletKind), BulletFree);
  for (float* a : {b.BulletX, b.BulletY, b.BulletSize, b.BulletAngle, b.BulletSpeed})
    std::fill(a, a + kBulletSlots, kFillerFloat);
  std::fill(std::begin(b.BulletImage), std::end(b.BulletImage), kFillerInt);
  const uint8_t* p = bytes.data() + 4;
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
  }
  std::memcpy(b.BulletScale, p, sizeof b.BulletScale);
  p += sizeof b.BulletScale;
  for (int cell = 0; cell < kGridCells; ++cell, p += 4)
    std::memcpy(&b.BulletAngle[BulletEntry(cell, 0)], p, 4);
  for (int cell = 0; cell < kGridCells; ++cell, p += 4 * kKeptSizeSlots)
    std::memcpy(&b.BulletSize[BulletEntry(cell, 0)], p, 4 * kKeptSizeSlots);
  std::memcpy(b.CellTurnCounted, p, sizeof b.CellTurnCounted);
  return true;
}

// The records kept whole, by section tag.
struct WholeRecord {
  const char* tag;
  uint8_t* data;
  size_t size;
};
template <class T>
WholeRecord Whole(const char* tag, T& member) {
  return {tag, reinterpret_cast<uint8_t*>(&member), sizeof member};
}
std::array<WholeRecord, 12> WholeRecordsOf(GameStateImage& i) {
  return {Whole("SHEL", i.shell), Whole("PASS", i.pass),   Whole("RAND", i.random),
          Whole("CHEA", i.bulletsHarmless), Whole("PLAY", i.play), Whole("BALL", i.balls),
          Whole("BORD", i.board), Whole("EMIT", i.emitters), Whole("LASR", i.laser),
          Whole("BOMB", i.bomb),  Whole("SAVE", i.save),     Whole("STAG", i.stage)};
}
constexpr char kBulletTag[4] = {'B', 'U', 'L', 'T'};

ReplayShellFields ShellFieldsNow() {
  const ShellState& s = Shell;
  return {s.StageIndex,          s.FilePlayFlag,        s.StageIndexBeforeFilePlay,
          s.BallStockBeforeFilePlay, s.BombsBeforeFilePlay, s.SpareLivesBeforeFilePlay};
}

uint16_t Fold(uint32_t hash) { return static_cast<uint16_t>(hash ^ (hash >> 16)); }

template <class T>
uint16_t HashOf(const T& value) {
  static_assert(sizeof value % 4 == 0, "records of 32-bit fields");
  return Fold(Fnv1aWords(&value, sizeof value / 4));
}

}  // namespace

void CaptureGameState(GameStateImage& image) {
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
  BulletHeadingsFromAngles();
}

void AddStartSections(const GameStateImage& image, ReplayData& replay) {
  for (const WholeRecord& r : WholeRecordsOf(const_cast<GameStateImage&>(image)))
    replay.Add(r.tag, std::vector<uint8_t>(r.data, r.data + r.size));
  std::vector<uint8_t> bullets;
  bullets.reserve(kBulletViewFixedBytes);
  VisitBulletView(image.bullets, [&bullets](const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bullets.insert(bullets.end(), p, p + size);
  });
  replay.Add(kBulletTag, std::move(bullets));
}

ReplayReadError ReadStartSections(const ReplayData& replay, GameStateImage& image) {
  for (const WholeRecord& r : WholeRecordsOf(image)) {
    const ReplaySection* s = replay.Find(r.tag);
    if (!s) return ReplayReadError::Damaged;
    if (s->bytes.size() != r.size) return ReplayReadError::ForeignVersion;
    std::memcpy(r.data, s->bytes.data(), r.size);
  }
  const ReplaySection* bullets = replay.Find(kBulletTag);
  if (!bullets || !ReadBulletView(bullets->bytes, image.bullets)) return ReplayReadError::Damaged;
  if (image.bulletsHarmless != (replay.header.flags & ReplayBulletsHarmless ? 1 : 0))
    return ReplayReadError::Damaged;
  return ReplayReadError::None;
}

ReplayCheck HashGameState(uint64_t random) {
  ReplayCheck c;
  c.hash[CheckShell] = HashOf(ShellFieldsNow());
  c.hash[CheckRandom] = HashOf(random);
  c.hash[CheckPlay] = HashOf(Play);
  c.hash[CheckBalls] = HashOf(Balls);
  c.hash[CheckBoard] = HashOf(Board);
  uint32_t bullets = kFnv1aStart;
  VisitBulletView(Bullets, [&bullets](const void* data, size_t size) {
    bullets = Fnv1aWords(data, size / 4, bullets);
  });
  c.hash[CheckBullets] = Fold(bullets);
  c.hash[CheckEmitters] = HashOf(Emitters);
  c.hash[CheckLaser] = HashOf(Laser);
  c.hash[CheckBomb] = HashOf(Bomb);
  c.hash[CheckSave] = HashOf(SaveRecord);
  c.hash[CheckStage] = HashOf(StageRecord);
  return c;
}

uint32_t ReplayCheckCount(uint32_t passes) {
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
    if (!read16(mask) || (mask & ~kAllRecords) || (i == 0 && mask != kAllRecords)) return false;
    for (int r = 0; r < kCheckRecords; ++r)
      if ((mask & (1u << r)) && !read16(current.hash[r])) return false;
    checks.push_back(current);
  }
  return at == bytes.size();
}

std::string DescribeCheckDifference(const ReplayCheck& expected, const ReplayCheck& actual) {
  std::string out;
  for (int r = 0; r < kCheckRecords; ++r) {
    if (expected.hash[r] == actual.hash[r]) continue;
    char item[64];
    std::snprintf(item, sizeof item, "%s %s %04x -> %04x", out.empty() ? "" : ",",
                  kCheckRecordNames[r], expected.hash[r], actual.hash[r]);
    out += item;
  }
  return out;
}

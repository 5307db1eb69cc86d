/*
 * Describes each start record of a replay as a constexpr table of fields, built with the FIELD
 * macros and served by StartRecord number through StartRecordTable. The same tables drive four
 * operations: RecordBytes sizes a record, WriteRecord packs it, ReadRecord unpacks and checks it,
 * and HashRecord chains it into FNV-1a. All four walk the fields in table order and skip any field
 * whose `since` is above the format version. As a result, a record's bytes and hash depend only on
 * the listed fields, never on the struct's padding or member order.
 */
#include "replay/state_fields.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "replay/state_image.h"
#include "base/fnv1a.h"
#include "core/shell_state.h"

namespace {

// The bounds are doubles so that one type serves both int and float fields. Every int32 value, and
// ±FLT_MAX, is exact in a double.
constexpr double kAnyInt[2] = {INT_MIN, INT_MAX};
constexpr double kAnyFloat[2] = {-FLT_MAX, FLT_MAX};
// A counter that a play only raises, never past what the longest replay can reach.
constexpr double kCounterMax = 100000000;

// Only Word64 elements take 8 bytes; Int32 and Float32 elements take 4.
constexpr uint32_t ElementBytes(FieldType type) { return type == FieldType::Word64 ? 8 : 4; }

// One row of a table: `Member` of `Record`, every element within [lo, hi].
#define FIELD(Record, Member, Type, lo, hi)                                                  \
  StateField {                                                                               \
    #Member, FieldType::Type, offsetof(Record, Member),                                      \
        sizeof(Record::Member) / ElementBytes(FieldType::Type), lo, hi, false, 0, 1, false   \
  }
// count comes from the member's size, so an int32_t[8] member gives 8 elements. Every field built
// by FIELD starts with no sentinel, is held from version 1 on, and is not whole.
#define INT(Record, Member, lo, hi) FIELD(Record, Member, Int32, lo, hi)
#define ANY_INT(Record, Member) FIELD(Record, Member, Int32, kAnyInt[0], kAnyInt[1])
#define FLOAT(Record, Member, lo, hi) FIELD(Record, Member, Float32, lo, hi)
#define WHOLE(Record, Member, lo, hi) Whole(FIELD(Record, Member, Float32, lo, hi))

// The same with one further value allowed outside the range.
constexpr StateField Also(StateField f, int32_t value) {
  // For example, FadeState with range 0..0 plus FadeIn accepts exactly two values, 0 and FadeIn.
  f.hasAlso = true;
  f.also = value;
  return f;
}
// A float holding whole numbers only.
constexpr StateField Whole(StateField f) {
  // ElementInRange then refuses 12.5 but accepts 12.0.
  f.whole = true;
  return f;
}
// The same, held from format version `version` on.
constexpr StateField Since(StateField f, uint32_t version) {
  // A field held from version 2 is skipped for a version-1 replay. That section is then 4 bytes
  // shorter, and ReadRecord leaves the field as the record already held it.
  f.since = version;
  return f;
}

// ---- SHEL: the shell's stage fields --------------------------------------------------------------
using Sh = ReplayShellFields;
// Offsets come from offsetof, so the order of rows in a table, not the struct's member order, sets
// the order of bytes in a section and in a hash.
constexpr StateField kShellFields[] = {
    // 0..49, 500..549 or 1000, and the header's (checked with it).
    INT(Sh, StageIndex, 0, kStageFileIndex),
    INT(Sh, FilePlayFlag, 0, 1),
    // What the stage select holds (quest stages as -1..-50) or a stage-file play's index.
    INT(Sh, StageIndexBeforeFilePlay, -50, kStageFileIndex),
    ANY_INT(Sh, BallStockBeforeFilePlay),
    ANY_INT(Sh, BombsBeforeFilePlay),
    ANY_INT(Sh, SpareLivesBeforeFilePlay),
    // Version 2: an editor's test play goes back to the editor, not the main menu.
    Since(INT(Sh, FilePlayFromEditor, 0, 1), 2),
};

// ---- PASS: the key counts and the fade as the play's first pass finds them ---------------------
using Pa = ReplayPassFields;
constexpr StateField kPassFields[] = {
    INT(Pa, KeyHoldFrames, 0, INT_MAX),
    // A play starts once the fade-in has brightened the screen: its last pass or after it.
    Also(INT(Pa, FadeState, 0, 0), FadeIn),
    INT(Pa, FadeLevel, -10, 0),
};

// ---- RAND and CHEA: one value each ---------------------------------------------------------------
struct RandomRecord {
  uint64_t State;
};
// The 64-bit random state passes whatever it holds, because ElementInRange returns true for Word64
// without looking at min or max.
constexpr StateField kRandomFields[] = {
    StateField{"State", FieldType::Word64, 0, 1, 0, 0, false, 0, 1, false},
};
struct CheatRecord {
  int32_t BulletsHarmless;
};
constexpr StateField kCheatFields[] = {INT(CheatRecord, BulletsHarmless, 0, 1)};

// ---- PLAY ------------------------------------------------------------------------------------------
using P = PlayStateRecord;
constexpr StateField kPlayFields[] = {
    INT(P, PlayPhase, PhaseIdle, PhaseRunning),
    INT(P, Paused, 0, 1),
    INT(P, EndState, 0, 4),
    INT(P, LastPlayResult, 0, 2),
    ANY_INT(P, StageScore),
    INT(P, BallsOnScreen, 0, kBallSlots),
    INT(P, BarX, 0, 1023),
    INT(P, BarY, 0, 767),
    INT(P, TargetHalfWidth, kMinBarHalfWidth, kMaxBarHalfWidth),
    INT(P, BarHitState, 0, 5),
    INT(P, RecoveryTimer, 0, 80),
    INT(P, PowerMode, 0, 3),
    INT(P, PowerTimer, -1, 400),
    INT(P, BombState, 0, 3),
    INT(P, LaserState, -1, 2),
    INT(P, LastLifeWarningAlpha, 0, 265),
    ANY_INT(P, BallStockAtEntry),
    ANY_INT(P, LevelAtEntry),
    ANY_INT(P, ExperienceAtEntry),
    ANY_INT(P, BombsAtEntry),
    ANY_INT(P, QuestsOpenAtEntry),
    WHOLE(P, BombIconSpin, 0, 359),
    INT(P, Backdrop3DOff, 0, 1),
    WHOLE(P, Backdrop3DScroll, 0, 999),
    INT(P, KeyboardSteering, 0, 1),
    INT(P, RememberedMouseX, 0, 1023),
    INT(P, RememberedMouseY, 0, 767),
    INT(P, MouseX, 0, 1023),
    INT(P, MouseY, 0, 767),
    INT(P, CorePulse, 0, 255),
    INT(P, CorePulseFalling, 0, 1),
    WHOLE(P, StarSpin, 0, 359),
    INT(P, HitRingX, 0, 1023),
    INT(P, HitRingY, 0, 767),
    FLOAT(P, HitRingScale, 0, 1.2),
    INT(P, HitRingAlpha, -1000, 255),
    INT(P, HitRingStep, 0, 2),
    INT(P, FreeCellCount, 0, kGridCells),
    INT(P, GeneratorPhase, 0, 6),
    ANY_INT(P, ExperienceBeforePass),
    INT(P, BallSoundFlag, 0, 1),
    INT(P, LaunchHintTimer, 0, 600),
    INT(P, LevelUpPopup, 0, 1),
    INT(P, LevelUpPopupY, 0, 370),
    INT(P, LevelUpPopupAlpha, -10, 255),
    INT(P, ResultScreenFrames, 0, kCounterMax),
};

// ---- BALL, BORD ------------------------------------------------------------------------------------
using Ba = BallSlots;
constexpr StateField kBallFields[] = {
    // In play within the walls; a lost ball waits at y -100.
    FLOAT(Ba, BallX, 0, 1023),
    FLOAT(Ba, BallY, -100, 800),
    Also(INT(Ba, BallState, 0, 0), 2),
    INT(Ba, BallDir, 0, 7),
};

using Bo = BoardCells;
constexpr StateField kBoardFields[] = {
    // Untouched, a touched grid value (any a stage file holds), or a known kind shrinking away.
    Also(INT(Bo, CellState, -kLastBlockKind, INT_MAX), CellIntact),
    FLOAT(Bo, BlockScale, -0.1, 1),
};

// ---- EMIT, LASR, BOMB --------------------------------------------------------------------------------
using Em = EmitterCells;
constexpr StateField kEmitterFields[] = {
    INT(Em, PatternState, 0, 10),
    INT(Em, EmitterTimer, 0, kCounterMax),
    WHOLE(Em, EmitterShots, 0, kCounterMax),
    WHOLE(Em, EmitterSweep, 0, kCounterMax),
    WHOLE(Em, EmitterAim, 0, kCounterMax),
};

using La = LaserRecord;
constexpr StateField kLaserFields[] = {
    INT(La, LaserX, 0, 1023),
    INT(La, LaserHalfWidth, 0, kLaserFullHalfWidth),
};

using Bm = BombRecord;
constexpr StateField kBombFields[] = {
    INT(Bm, BombTimer, -10, 265),
    INT(Bm, BombShakeX, -30, 30),
    INT(Bm, BombShakeY, -30, 30),
    INT(Bm, BombBannerY, -400, 200),
    INT(Bm, BombStripScroll, 0, 299),
    FLOAT(Bm, BombCircleX, -2000, 3000),
    FLOAT(Bm, BombCircleY, -2000, 3000),
    WHOLE(Bm, BombCirclePhase, 0, 359),
    FLOAT(Bm, BombCircleScale, 0.7, 1.3),
    WHOLE(Bm, BombCircleSpin, 0, 359),
};

// ---- SAVE: what a save file holds; the scenes cope with any value but these ---------------------
using Sa = SaveRecordLayout;
constexpr StateField kSaveFields[] = {
    ANY_INT(Sa, BlockUnlocked),
    INT(Sa, Lives, -100, 100),  // the play's entry sets 5
    ANY_INT(Sa, BallStock),
    ANY_INT(Sa, Level),
    ANY_INT(Sa, Experience),
    ANY_INT(Sa, BestScore),
    ANY_INT(Sa, TopScore),
    INT(Sa, SaveVersion, 0, 0),  // -9999 would end the program
    ANY_INT(Sa, Initialised),
    ANY_INT(Sa, StageOpen),
    ANY_INT(Sa, Bombs),
    ANY_INT(Sa, QuestsOpen),
    ANY_INT(Sa, ActiveQuest),
    ANY_INT(Sa, QuestClears),
    ANY_INT(Sa, BrokenByKind),
    ANY_INT(Sa, SpareLives),
    ANY_INT(Sa, QuestStageCleared),
    ANY_INT(Sa, WindowSize),
    ANY_INT(Sa, FullScreen),
    ANY_INT(Sa, BombArtVariant),
    ANY_INT(Sa, Reserved),
    ANY_INT(Sa, CheckOffset),
    ANY_INT(Sa, BallStockCheck),
    ANY_INT(Sa, ExperienceCheck),
    ANY_INT(Sa, LevelCheck),
    ANY_INT(Sa, QuestsOpenCheck),
};

// ---- STAG: the stage as its entry leaves it ------------------------------------------------------
using St = StageRecordLayout;
constexpr StateField kStageFields[] = {
    ANY_INT(St, Grid),  // values without a kind are drawn as the unknown block and never cleared
    INT(St, BarHalfWidth, kMinBarHalfWidth, kMaxBarHalfWidth),
    INT(St, BallSteps, kMinBallSteps, kMaxBallSteps),
    ANY_INT(St, StageMark),
};

#undef WHOLE
#undef FLOAT
#undef ANY_INT
#undef INT
#undef FIELD

// StartRecordTable indexes this array by StartRecord value, so the rows must stay in the enum's
// order. That is also the order in which AddStartSections writes the sections.
const StateRecord kTables[kStartRecords] = {
    {"SHEL", "Shell", sizeof(ReplayShellFields), kShellFields},
    {"PASS", "Pass", sizeof(ReplayPassFields), kPassFields},
    {"RAND", "Random", sizeof(RandomRecord), kRandomFields},
    {"CHEA", "Cheat", sizeof(CheatRecord), kCheatFields},
    {"PLAY", "Play", sizeof(PlayStateRecord), kPlayFields},
    {"BALL", "Balls", sizeof(BallSlots), kBallFields},
    {"BORD", "Board", sizeof(BoardCells), kBoardFields},
    {"EMIT", "Emitters", sizeof(EmitterCells), kEmitterFields},
    {"LASR", "Laser", sizeof(LaserRecord), kLaserFields},
    {"BOMB", "Bomb", sizeof(BombRecord), kBombFields},
    {"SAVE", "SaveRecord", sizeof(SaveRecordLayout), kSaveFields},
    {"STAG", "StageRecord", sizeof(StageRecordLayout), kStageFields},
};
// RandomRecord and CheatRecord have no game struct of their own; they stand for the image's random
// and bulletsHarmless members. These asserts keep their sizes equal to those members.
static_assert(sizeof(RandomRecord) == sizeof(GameStateImage::random));
static_assert(sizeof(CheatRecord) == sizeof(GameStateImage::bulletsHarmless));

// since defaults to 1. kNotInReplays is above any version in use, so such fields are never held.
bool Held(const StateField& f, uint32_t version) { return f.since <= version; }
// For example, a Word64 field gives 8 bytes, and an int32 array of 40 gives 160.
size_t FieldBytes(const StateField& f) { return size_t{f.count} * ElementBytes(f.type); }

bool ElementInRange(const StateField& f, const uint8_t* p) {
  switch (f.type) {
    case FieldType::Int32: {
      int32_t v;
      std::memcpy(&v, p, 4);
      // The int is compared with double bounds, so kAnyInt (INT_MIN..INT_MAX) accepts every value.
      // A sentinel passes even when it lies outside [min, max].
      return (v >= f.min && v <= f.max) || (f.hasAlso && v == f.also);
    }
    case FieldType::Float32: {
      float v;
      std::memcpy(&v, p, 4);
      // NaN and infinities fail before the bounds are tested. With whole set, 3.0 passes and 2.5
      // does not.
      return std::isfinite(v) && v >= f.min && v <= f.max && (!f.whole || v == std::trunc(v));
    }
    case FieldType::Word64:
      return true;
  }
  // This line is reached only for a type value outside the enum.
  return false;
}

std::string Describe(const StateRecord& table, const StateField& f, uint32_t element,
                     const uint8_t* p) {
  char value[32];
  // Floats print with %g and ints with %d. A Word64 field always passes the range test, so it
  // never comes here.
  if (f.type == FieldType::Float32) {
    float v;
    std::memcpy(&v, p, 4);
    std::snprintf(value, sizeof value, "%g", static_cast<double>(v));
  } else {
    int32_t v;
    std::memcpy(&v, p, 4);
    std::snprintf(value, sizeof value, "%d", v);
  }
  char text[160];
  // Array fields name the element, as in "Balls.BallX[2] = 1500 is outside 0..1023". A single
  // field reads "Play.BarX = ...". The allowed sentinel is not mentioned, and snprintf cuts
  // anything past 160 bytes.
  if (f.count > 1)
    std::snprintf(text, sizeof text, "%s.%s[%u] = %s is outside %g..%g%s", table.name, f.name,
                  element, value, f.min, f.max, f.whole ? " (whole numbers)" : "");
  else
    std::snprintf(text, sizeof text, "%s.%s = %s is outside %g..%g%s", table.name, f.name, value,
                  f.min, f.max, f.whole ? " (whole numbers)" : "");
  return text;
}

}  // namespace

const StateRecord& StartRecordTable(int record) { return kTables[record]; }

size_t RecordBytes(const StateRecord& table, uint32_t version) {
  size_t bytes = 0;
  // Only held fields count, and nothing is added between them, so the result can be smaller than
  // table.size.
  for (const StateField& f : table.fields)
    if (Held(f, version)) bytes += FieldBytes(f);
  return bytes;
}

void WriteRecord(const StateRecord& table, const void* record, uint32_t version,
                 std::vector<uint8_t>& out) {
  const auto* base = static_cast<const uint8_t*>(record);
  for (const StateField& f : table.fields)
    if (Held(f, version)) out.insert(out.end(), base + f.offset, base + f.offset + FieldBytes(f));
}

std::string FirstFieldOutOfRange(const StateRecord& table, const void* record, uint32_t version) {
  const auto* base = static_cast<const uint8_t*>(record);
  for (const StateField& f : table.fields) {
    if (!Held(f, version)) continue;
    const uint32_t step = ElementBytes(f.type);
    for (uint32_t i = 0; i < f.count; ++i) {
      // Elements are stepped by their type's size from the field's offset, which covers every
      // element of an array.
      const uint8_t* p = base + f.offset + size_t{i} * step;
      if (!ElementInRange(f, p)) return Describe(table, f, i, p);
    }
  }
  return {};
}

bool ReadRecord(const StateRecord& table, const uint8_t* bytes, size_t size, uint32_t version,
                void* record, std::string& why) {
  // The size must match exactly before anything is copied, so a short section is never read past
  // its end.
  if (size != RecordBytes(table, version)) {
    why = std::string(table.name) + " has " + std::to_string(size) + " bytes, not " +
          std::to_string(RecordBytes(table, version));
    return false;
  }
  auto* base = static_cast<uint8_t*>(record);
  for (const StateField& f : table.fields) {
    if (!Held(f, version)) continue;
    // The source advances by each field's size in the same order WriteRecord appended them. The
    // destination uses the struct's own offsets.
    std::memcpy(base + f.offset, bytes, FieldBytes(f));
    bytes += FieldBytes(f);
  }
  // The range check runs after all fields are copied, so when it fails, `record` already holds the
  // out-of-range values.
  why = FirstFieldOutOfRange(table, record, version);
  return why.empty();
}

uint32_t HashRecord(const StateRecord& table, const void* record, uint32_t version,
                    uint32_t hash) {
  const auto* base = static_cast<const uint8_t*>(record);
  for (const StateField& f : table.fields)
    if (Held(f, version)) hash = Fnv1aWords(base + f.offset, FieldBytes(f) / 4, hash);
  return hash;
}

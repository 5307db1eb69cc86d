#include "play/board.h"

#include <algorithm>
#include <cstdint>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "platform/kit.h"
#include "play/balls.h"
#include "play/bullet_pool.h"
#include "play/patterns.h"
#include "play/play_state.h"
#include "play/unknown_block.h"
#include "core/assets.h"
#include "core/shell_state.h"
#include "base/wrap_int.h"

namespace {

constexpr int kNoPattern = -1;
// From this kind on a block resolves only while no pattern runs at its cell.
constexpr int kFirstPatternGatedKind = 35;

enum class Effect : uint8_t {
  None,
  Unbreakable,
  ExtraBall,
  BallSource,
  Heart,
  Star,
  RapidLaunch,
  Bomb,
  Widen,
  Narrow,
  SpeedUp,
  SlowDown,
  Piercing,
  Laser,
};
enum class Fate : uint8_t { Destroyed, Emitting, IntactAgain };

// One row of the kind table. The pattern's argument is `argumentBase`, plus the kind when
// `argumentAddsKind`.
struct KindRow {
  int16_t first, last;
  int32_t score, experience;
  bool counted;  // adds 1 to BrokenByKind
  Effect effect;
  int8_t pattern;
  bool argumentAddsKind;
  int16_t argumentBase;
  Fate fate;
};

using E = Effect;
using F = Fate;
// Kinds 90..93 (arrows) are never marked; kinds 124..299 and values outside 0..299 have no row:
// a touch leaves them marked for good.
constexpr KindRow kKindTable[] = {
    {0, 9, 0, 0, true, E::Unbreakable, kNoPattern, false, 0, F::IntactAgain},
    {10, 19, 200, 1, true, E::None, 0, true, -10, F::Destroyed},
    {20, 24, 300, 1, true, E::None, 1, true, -10, F::Destroyed},
    {25, 28, 1000, 2, true, E::None, 2, true, -25, F::Destroyed},
    {29, 29, 1000, 2, true, E::None, 2, false, 7, F::Destroyed},
    {30, 34, 400, 2, true, E::None, 3, true, -30, F::Destroyed},
    {35, 35, 400, 3, true, E::None, 4, false, 1, F::Emitting},
    {36, 36, 600, 3, true, E::None, 5, false, 7, F::Emitting},
    {37, 37, 1400, 4, true, E::None, 6, false, 6, F::Emitting},
    {38, 38, 500, 2, true, E::None, 7, false, 7, F::Emitting},
    {39, 39, 1300, 2, true, E::None, 8, false, 8, F::Emitting},
    {40, 40, 1200, 2, true, E::None, 9, false, 0, F::Emitting},
    {41, 45, 1200, 8, true, E::None, 10, true, -37, F::Destroyed},
    {46, 49, 1800, 8, true, E::None, 11, true, -46, F::Destroyed},
    {50, 50, 1000, 3, true, E::None, 12, false, 0, F::Destroyed},
    {51, 51, 1000, 3, true, E::None, 12, false, 1, F::Destroyed},
    {52, 77, 1000, 2, true, E::None, 12, true, -50, F::Destroyed},
    {78, 78, 50, 1, true, E::ExtraBall, kNoPattern, false, 0, F::Destroyed},
    {79, 79, 50, 0, false, E::BallSource, kNoPattern, false, 0, F::IntactAgain},
    {80, 80, 50, 1, true, E::Heart, kNoPattern, false, 0, F::Destroyed},
    {81, 81, 50, 1, true, E::Star, kNoPattern, false, 0, F::Destroyed},
    {82, 82, 5000, 1, true, E::RapidLaunch, kNoPattern, false, 0, F::Destroyed},
    {83, 83, 50, 1, true, E::Bomb, kNoPattern, false, 0, F::Destroyed},
    {84, 84, 50, 1, true, E::Widen, kNoPattern, false, 0, F::Destroyed},
    {85, 85, 50, 1, true, E::Narrow, kNoPattern, false, 0, F::Destroyed},
    {86, 86, 50, 1, true, E::SpeedUp, kNoPattern, false, 0, F::Destroyed},
    {87, 87, 50, 1, true, E::SlowDown, kNoPattern, false, 0, F::Destroyed},
    {88, 88, 50, 1, true, E::Piercing, kNoPattern, false, 0, F::Destroyed},
    {89, 89, 50, 1, true, E::Laser, kNoPattern, false, 0, F::Destroyed},
    {94, 102, 900, 2, true, E::None, 14, true, -94, F::Destroyed},
    {103, 103, 4500, 2, true, E::None, 15, false, 22, F::Destroyed},
    {104, 112, 3200, 3, true, E::None, 16, true, -89, F::Emitting},
    {113, 113, 1200, 4, true, E::None, 17, false, 28, F::Destroyed},
    {114, 116, 1800, 3, true, E::None, 18, true, -114, F::Emitting},
    {117, 119, 1800, 3, true, E::None, 19, true, -114, F::Emitting},
    {120, 123, 1800, 3, true, E::None, 20, true, -115, F::Emitting},
};

const KindRow* FindKindRow(int kind) {
  for (const KindRow& row : kKindTable)
    if (kind >= row.first && kind <= row.last) return &row;
  return nullptr;
}

// Whether a conditional row applies now; a row that does not apply leaves the cell as it is
// (waits) or makes the block intact again, with no score, experience or count.
enum class Condition { Applies, Waits, IntactAgain };

Condition CheckCondition(Effect effect) {
  switch (effect) {
    case E::BallSource:
      return Play.GeneratorPhase == 5 || Play.GeneratorPhase == 6 ? Condition::Applies
                                                                  : Condition::Waits;
    case E::Star:
    case E::RapidLaunch:
    case E::Piercing:
      return Play.PowerMode == 0 ? Condition::Applies : Condition::IntactAgain;
    case E::Laser:
      return Play.LaserState == 0 ? Condition::Applies : Condition::Waits;
    default:
      return Condition::Applies;
  }
}

void PlayItemSound() { SndPlay(Assets.SndSE[10], 1, 1); }

void StartPowerMode(int mode, int frames) {
  PlayItemSound();
  Play.PowerMode = mode;
  Play.PowerTimer = frames;
}

void PutExtraBall(int column, int row) {
  int slot = FindFreeBallSlot();
  if (slot >= 0)
    PutBallInPlay(slot, static_cast<float>(32 * column + 48), static_cast<float>(32 * row + 48),
                  RandInt(7));
}

void ApplyEffect(Effect effect, int column, int row) {
  SaveRecordLayout& s = SaveRecord;
  switch (effect) {
    case E::None:
      break;
    case E::Unbreakable:
      Play.BallSoundFlag = 1;
      break;
    case E::ExtraBall:
      PlayItemSound();
      PutExtraBall(column, row);
      break;
    case E::BallSource:
      PutExtraBall(column, row);
      break;
    case E::Heart:
      PlayItemSound();
      if (s.Lives < 9) s.Lives += 1;
      break;
    case E::Star:
      StartPowerMode(1, 400);
      break;
    case E::RapidLaunch:
      StartPowerMode(2, 240);
      break;
    case E::Piercing:
      StartPowerMode(3, 240);
      break;
    case E::Bomb:
      PlayItemSound();
      s.Bombs = WrapAdd(s.Bombs, 1);
      break;
    case E::Widen:
      PlayItemSound();
      Play.TargetHalfWidth = std::min(Play.TargetHalfWidth + 20, kMaxBarHalfWidth);
      break;
    case E::Narrow:
      PlayItemSound();
      Play.TargetHalfWidth = std::max(Play.TargetHalfWidth - 20, kMinBarHalfWidth);
      break;
    case E::SpeedUp:
      PlayItemSound();
      if (StageRecord.BallSteps < kMaxBallSteps) StageRecord.BallSteps += 1;
      break;
    case E::SlowDown:
      PlayItemSound();
      if (StageRecord.BallSteps > kMinBallSteps) StageRecord.BallSteps -= 1;
      break;
    case E::Laser:
      Play.LaserState = -1;
      break;
  }
}

void ResolveCell(int column, int row) {
  const int cell = column * kGridRows + row;
  const int kind = Board.CellState[cell];
  if (kind >= kFirstPatternGatedKind && Emitters.PatternState[cell] != 0) return;
  const KindRow* entry = FindKindRow(kind);
  if (!entry) return;  // no behaviour: stays touched for good
  switch (CheckCondition(entry->effect)) {
    case Condition::Waits:
      return;
    case Condition::IntactAgain:
      Board.CellState[cell] = CellIntact;
      return;
    case Condition::Applies:
      break;
  }
  Play.StageScore = WrapAdd(Play.StageScore, entry->score);
  SaveRecord.Experience = WrapAdd(SaveRecord.Experience, entry->experience);
  if (entry->counted) SaveRecord.BrokenByKind[kind] = WrapAdd(SaveRecord.BrokenByKind[kind], 1);
  ApplyEffect(entry->effect, column, row);
  if (entry->pattern != kNoPattern)
    StartBlockPattern(entry->pattern, entry->argumentBase + (entry->argumentAddsKind ? kind : 0),
                      column, row);
  switch (entry->fate) {
    case F::Destroyed:
      Board.CellState[cell] = -kind;
      break;
    case F::IntactAgain:
      Board.CellState[cell] = CellIntact;
      break;
    case F::Emitting:
      break;  // the pattern's end destroys the block
  }
}

bool CountsAsClear(int kind) {
  return kind == -1 || (kind >= 0 && kind <= 9) || (kind >= 78 && kind <= 93);
}

}  // namespace

void ResolveBlockHits() {
  if (Shell.FilePlayFlag == 1) Play.ExperienceBeforePass = SaveRecord.Experience;
  for (int column = 0; column < kGridColumns; ++column)
    for (int row = 0; row < kGridRows; ++row)
      if (Board.CellState[column * kGridRows + row] >= 0) ResolveCell(column, row);
  // A stage file played from the main menu earns no experience.
  if (Shell.FilePlayFlag == 1) SaveRecord.Experience = Play.ExperienceBeforePass;
  Play.GeneratorPhase = Play.GeneratorPhase > 5 ? 0 : Play.GeneratorPhase + 1;
}

void DrawBoard() {
  for (int column = 0; column < kGridColumns; ++column) {
    for (int row = 0; row < kGridRows; ++row) {
      const int cell = column * kGridRows + row;
      const int32_t kind = StageRecord.Grid[cell];
      const int x = 48 + 32 * column, y = 48 + 32 * row;
      if (kind >= 0 && kind <= kLastBlockKind) {
        GfxDrawImageRotated(x, y, Board.BlockScale[cell], 0.0, Assets.SheetBlock[kind], 1, 0);
      } else if (kind != -1) {
        // A grid value outside -1..299 has no tile: the marker shows why the stage cannot be
        // cleared.
        DrawUnknownBlock(x, y, 1.0f);
      }
    }
  }
}

void StepBoard() {
  Play.FreeCellCount = 0;
  for (int cell = 0; cell < kGridCells; ++cell) {
    int32_t& kind = StageRecord.Grid[cell];
    const int state = Board.CellState[cell];
    if (kind >= 0 && kind <= kLastBlockKind && state != CellIntact && state == -kind) {
      if (Board.BlockScale[cell] > 0)
        Board.BlockScale[cell] -= 0.05f;
      else
        kind = -1;
    }
    if (CountsAsClear(kind)) Play.FreeCellCount += 1;
  }
  if (Play.FreeCellCount == kGridCells && Play.EndState == 0) Play.EndState = 1;
}

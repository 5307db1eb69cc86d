/*
 * Resolves the cells the balls touched, then draws and shrinks the blocks and tests for a clear. A
 * ball marks a cell by copying its grid kind into Board.CellState. ResolveBlockHits then looks
 * that kind up in the block-kind table and applies the row's condition, score, experience, count,
 * effect, pattern and fate. A destroyed block gets -kind in CellState. StepBoard shrinks such
 * blocks each frame, empties their grid cell once the scale runs out, and sets EndState to 1 when
 * every cell counts as clear.
 */
#include "play/board.h"

#include <algorithm>
#include <cstdint>

#include "data/block_kinds.h"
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

using E = BlockEffect;
using F = BlockFate;

// Whether a conditional row applies now; a row that does not apply leaves the cell as it is
// (waits) or makes the block intact again, with no score, experience or count.
enum class Condition { Applies, Waits, IntactAgain };

// Waits leaves the touched kind in CellState, so the cell is tried again on every later pass until
// the condition holds. A ball source touched while GeneratorPhase is 2 waits until the phase
// reaches 5 or 6, which are two passes out of every seven.
Condition CheckCondition(BlockEffect effect) {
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

void PlayItemSound() { SndPlay(Assets.SndSE[kSoundItem], 1, 1); }

void StartPowerMode(int mode, int frames) {
  PlayItemSound();
  Play.PowerMode = mode;
  Play.PowerTimer = frames;
}

// When FindFreeBallSlot returns -1 the extra ball is dropped without notice. The ball starts at
// the cell's centre, the same point DrawBoard uses, with any of the eight direction codes 0..7.
void PutExtraBall(int column, int row) {
  int slot = FindFreeBallSlot();
  if (slot >= 0)
    PutBallInPlay(slot, static_cast<float>(32 * column + 48), static_cast<float>(32 * row + 48),
                  RandInt(7));
}

// The heart, bar width and ball speed are held to their limits. Setting LaserState to -1 makes
// later laser blocks wait in CheckCondition until it returns to 0.
void ApplyEffect(BlockEffect effect, int column, int row) {
  SaveRecordLayout& s = SaveRecord;
  switch (effect) {
    case E::None:
      break;
    case E::BallSound:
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
  // A kind at or above kFirstKindWaitingForPattern stays touched while its cell's pattern is still
  // running, and resolves on a later pass.
  if (kind >= kFirstKindWaitingForPattern && Emitters.PatternState[cell] != 0) return;
  const BlockKindRow* entry = FindBlockKind(kind);
  // Kinds without behaviour and values outside the kinds stay touched for good.
  if (!entry || entry->fate == F::Stays) return;
  // IntactAgain, as for a star hit during any power mode, restores the block and gives nothing.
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
    StartBlockPattern(entry->pattern, PatternArgument(*entry, kind), column, row);
  switch (entry->fate) {
    case F::Destroyed:
      // StepBoard recognises the negated kind as a block to shrink and then remove.
      Board.CellState[cell] = -kind;
      break;
    case F::IntactAgain:
      Board.CellState[cell] = CellIntact;
      break;
    case F::Emitting:  // the pattern's end destroys the block
    case F::Stays:     // left above
      break;
  }
}

}  // namespace

void ResolveBlockHits() {
  // The experience is saved before the pass so the restore below can undo anything earned while
  // playing a stage file.
  if (Shell.FilePlayFlag == 1) Play.ExperienceBeforePass = SaveRecord.Experience;
  for (int column = 0; column < kGridColumns; ++column)
    for (int row = 0; row < kGridRows; ++row)
      if (Board.CellState[column * kGridRows + row] >= 0) ResolveCell(column, row);
  // A stage file played from the main menu earns no experience.
  if (Shell.FilePlayFlag == 1) SaveRecord.Experience = Play.ExperienceBeforePass;
  // The phase runs 0, 1, …, 6 and then back to 0, advancing once per pass.
  Play.GeneratorPhase = Play.GeneratorPhase > 5 ? 0 : Play.GeneratorPhase + 1;
}

void DrawBoard() {
  for (int column = 0; column < kGridColumns; ++column) {
    for (int row = 0; row < kGridRows; ++row) {
      const int cell = column * kGridRows + row;
      const int32_t kind = StageRecord.Grid[cell];
      const int x = 48 + 32 * column, y = 48 + 32 * row;
      // Kinds 0..kLastBlockKind have tiles, and -1 is an empty cell that draws nothing.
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
      // A destroyed block loses 0.05 scale per frame, so one at full scale 1.0 is gone after about
      // 20 frames and its grid cell becomes -1.
      if (Board.BlockScale[cell] > 0)
        Board.BlockScale[cell] -= 0.05f;
      else
        kind = -1;
    }
    if (KindCountsAsClear(kind)) Play.FreeCellCount += 1;
  }
  // EndState changes only from 0, so an ending already under way is not overwritten.
  if (Play.FreeCellCount == kGridCells && Play.EndState == 0) Play.EndState = 1;
}

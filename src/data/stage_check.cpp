/*
 * Judges a stage grid by flood fills from the bottom row, where balls arrive from the bar.
 * FindReachableCells ignores arrows and asks only which cells a ball can touch. FindTrapCells
 * removes every block that must go or is an item and follows arrows forward from the bottom row.
 * It then follows them backward from bottom cells a ball can leave, and calls trapped what is
 * reached but cannot return. FindStageFaults and BuiltInStageFaults turn these fills into per-cell
 * findings or English messages.
 */
#include "data/stage_check.h"

#include "data/block_kinds.h"
#include "data/stage_marks.h"

namespace {

// Indices into the tables below, so their order must match Opposite's and kArrowAgainst's.
enum Direction { kUp, kDown, kLeft, kRight };
constexpr Direction kDirections[] = {kUp, kDown, kLeft, kRight};

Direction Opposite(Direction way) {
  constexpr Direction kOpposite[] = {kDown, kUp, kRight, kLeft};
  return kOpposite[way];
}

// The arrow that turns back every ball heading the given way: the one pointing the opposite way.
constexpr ArrowWay kArrowAgainst[] = {ArrowWay::Down, ArrowWay::Up, ArrowWay::Right,
                                     ArrowWay::Left};

bool TurnsBack(int32_t value, Direction way) { return KindArrow(value) == kArrowAgainst[way]; }

// The cell next to `cell` the given way, or -1 past the grid's edge.
int Neighbour(int cell, Direction way) {
  // Cells run column by column: cell = column * kGridRows + row, with row 0 at the top, so up and
  // down are steps of one and left and right are steps of kGridRows.
  const int column = cell / kGridRows, row = cell % kGridRows;
  switch (way) {
    case kUp: return row > 0 ? cell - 1 : -1;
    case kDown: return row < kGridRows - 1 ? cell + 1 : -1;
    case kLeft: return column > 0 ? cell - kGridRows : -1;
    case kRight: return column < kGridColumns - 1 ? cell + kGridRows : -1;
  }
  return -1;
}

// The stage as it stands once every breakable and item block is gone.
void LastStanding(const StageRecordLayout& stage, int32_t grid[kGridCells]) {
  for (int cell = 0; cell < kGridCells; ++cell) {
    const int32_t kind = stage.Grid[cell];
    // Cleared cells become -1, giving the stage as a ball meets it after those blocks are broken.
    grid[cell] = KindMustGo(kind) || KindIsItem(kind) ? -1 : kind;
  }
}

// Whether a ball can fly from `from` into its neighbour `to`, which lies the given way.
bool BallMoves(const int32_t grid[kGridCells], int from, int to, Direction way) {
  // An arrow against the way turns the ball back in either the cell it leaves or the cell it
  // enters, so both are checked.
  return !KindStopsBalls(grid[to]) && !TurnsBack(grid[from], way) && !TurnsBack(grid[to], way);
}

// Spreads the marks from every marked cell to each neighbour that `step(from, to, way)` allows.
template <typename Step>
void Spread(bool marked[kGridCells], const Step& step) {
  // Breadth-first: a cell is marked before it is queued, so each cell enters the queue at most
  // once and kGridCells slots always suffice.
  int queue[kGridCells];
  int queued = 0;
  for (int cell = 0; cell < kGridCells; ++cell) {
    if (marked[cell]) queue[queued++] = cell;
  }
  for (int next = 0; next < queued; ++next) {
    for (Direction way : kDirections) {
      const int to = Neighbour(queue[next], way);
      if (to >= 0 && !marked[to] && step(queue[next], to, way)) {
        marked[to] = true;
        queue[queued++] = to;
      }
    }
  }
}

std::string CellName(int cell) {
  return "column " + std::to_string(cell / kGridRows) + ", row " + std::to_string(cell % kGridRows);
}

}  // namespace

void FindReachableCells(const StageRecordLayout& stage, bool reached[kGridCells]) {
  for (int cell = 0; cell < kGridCells; ++cell)
    reached[cell] = cell % kGridRows == kGridRows - 1 && !KindStopsBalls(stage.Grid[cell]);
  Spread(reached, [&](int, int to, Direction) { return !KindStopsBalls(stage.Grid[to]); });
}

bool StageClearable(const StageRecordLayout& stage) {
  bool reached[kGridCells];
  FindReachableCells(stage, reached);
  for (int cell = 0; cell < kGridCells; ++cell) {
    if (KindMustGo(stage.Grid[cell]) && !reached[cell]) return false;
  }
  return true;
}

void FindTrapCells(const StageRecordLayout& stage, bool trapped[kGridCells]) {
  int32_t grid[kGridCells];
  LastStanding(stage, grid);
  // Where balls coming up from the bar get to.
  bool reached[kGridCells];
  // A bottom-row cell whose arrow sends upward balls back down never lets a ball in.
  for (int cell = 0; cell < kGridCells; ++cell)
    reached[cell] = cell % kGridRows == kGridRows - 1 && !KindStopsBalls(grid[cell]) &&
                    !TurnsBack(grid[cell], kUp);
  Spread(reached, [&](int from, int to, Direction way) { return BallMoves(grid, from, to, way); });
  // Which of those a ball can leave again, down past the bottom row.
  bool returns[kGridCells];
  // Seeds are reached bottom-row cells that do not send a downward ball back up.
  for (int cell = 0; cell < kGridCells; ++cell)
    returns[cell] = cell % kGridRows == kGridRows - 1 && reached[cell] &&
                    !TurnsBack(grid[cell], kDown);
  Spread(returns, [&](int from, int to, Direction way) {
    // Walks backward: `to` returns if a ball can move from it into `from`, the opposite way, and
    // `from` already returns.
    return reached[to] && BallMoves(grid, to, from, Opposite(way));
  });
  for (int cell = 0; cell < kGridCells; ++cell) trapped[cell] = reached[cell] && !returns[cell];
}

void FindStageFaults(const StageRecordLayout& stage, StageFindings& findings) {
  findings = StageFindings{};
  bool reached[kGridCells], trapped[kGridCells];
  FindReachableCells(stage, reached);
  FindTrapCells(stage, trapped);
  for (int cell = 0; cell < kGridCells; ++cell) {
    const int32_t kind = stage.Grid[cell];
    const bool neverClears = KindNeverClears(kind);
    uint8_t& finding = findings.Cell[cell];
    // Never-clearing kinds count toward BlocksToClear as well as must-go ones.
    if (neverClears || KindMustGo(kind)) ++findings.BlocksToClear;
    // At most one finding per cell, by precedence: never clears, then unreachable, then trap.
    if (neverClears) {
      finding = FindingNeverClears;
      ++findings.NeverClears;
    } else if (KindMustGo(kind) && !reached[cell]) {
      finding = FindingUnreachable;
      ++findings.Unreachable;
    } else if (trapped[cell]) {
      finding = FindingTrap;
      ++findings.Traps;
    }
  }
}

std::vector<std::string> BuiltInStageFaults(const uint8_t* bytes, size_t count) {
  std::vector<std::string> faults;
  StageRecordLayout stage;
  // A wrong size ends the check with that one message, since no grid can be read.
  if (count != static_cast<size_t>(kStageFileBytes) || !StageFromBytes(bytes, count, stage)) {
    faults.push_back(std::to_string(count) + " bytes, a stage file has " +
                     std::to_string(kStageFileBytes));
    return faults;
  }
  if (stage.StageMark != kBuiltInStageMark) faults.push_back("not marked as a built-in stage");
  if (stage.BarHalfWidth < kMinBarHalfWidth || stage.BarHalfWidth > kMaxBarHalfWidth)
    faults.push_back("bar half-width " + std::to_string(stage.BarHalfWidth) + " outside 10..400");
  if (stage.BallSteps < kMinBallSteps || stage.BallSteps > kMaxBallSteps)
    faults.push_back("ball steps " + std::to_string(stage.BallSteps) + " outside 1..30");
  bool reached[kGridCells];
  FindReachableCells(stage, reached);
  for (int cell = 0; cell < kGridCells; ++cell) {
    const int32_t kind = stage.Grid[cell];
    // Unlike FindStageFaults, items must be reachable here too.
    if (KindNeverClears(kind))
      faults.push_back("kind " + std::to_string(kind) + " at " + CellName(cell) +
                       " has no behaviour");
    else if ((KindMustGo(kind) || KindIsItem(kind)) && !reached[cell])
      faults.push_back("kind " + std::to_string(kind) + " at " + CellName(cell) +
                       " cannot be reached by a ball");
  }
  bool trapped[kGridCells];
  FindTrapCells(stage, trapped);
  for (int cell = 0; cell < kGridCells; ++cell) {
    if (trapped[cell])
      faults.push_back("a ball at " + CellName(cell) + " can never come back down");
  }
  return faults;
}

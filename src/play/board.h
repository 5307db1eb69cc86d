// The board during play: resolving the blocks the balls touched, drawing and shrinking blocks,
// and the clear test.
#pragma once

// Applies the effect of every touched cell (CellState holding a kind), column by column.
void ResolveBlockHits();
// Draws the blocks at their scale, and the marker of grid values that have no tile.
void DrawBoard();
// Shrinks the destroyed blocks and empties their cells once they are gone, then counts the clear
// cells; a full count clears the stage.
void StepBoard();

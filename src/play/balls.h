// The 500 ball slots: launches, movement in sub-steps, bounces off walls, bar and blocks.
#pragma once

// The block test of one sub-step of ball `ball`.
using BallBlockTest = void (*)(int ball);

// Visits only the cells whose bands can hold the ball's centre (at most 2 x 2), in column-major
// order: the same result as the full scan at a fraction of its cost.
void CollideBallWithBlocks(int ball);
// The literal scan of all 550 cells; kept as the reference the fast test is checked against.
void CollideBallWithBlocksAllCells(int ball);

// One play update of the balls: every ball's sub-steps and block tests, the block-hit pass, the
// launches and the launch hint. Tests and the benchmark may pass the literal block test.
void UpdateBalls(BallBlockTest blockTest = CollideBallWithBlocks);
// One sub-step of ball `ball`: move, walls, closed floor, bar, loss.
void StepBall(int ball);

// The first free slot in slot order, or -1 when all 500 are in play.
int FindFreeBallSlot();
// Puts a ball into free slot `slot` at (x, y) with direction code `dir`.
void PutBallInPlay(int slot, float x, float y, int dir);

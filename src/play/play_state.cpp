/*
 * Defines the single instances of the play's shared state records.
 */
#include "play/play_state.h"

#include "play/bullet_pool.h"

PlayStateRecord Play;
BallSlots Balls;
BoardCells Board;
BulletPoolArrays Bullets;
EmitterCells Emitters;

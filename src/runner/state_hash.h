// mirubane-run --hash-state EVERY FILE: a checksum of the game state every EVERY passes, for the
// golden runs. Each line is the state before a pass: "PASS Play=... Balls=... ..." with one 32-bit
// FNV-1a hash (8 hex digits) of the bytes of each record: the play record, the ball slots, the
// board, the bullet pool, the emitters, the laser, the bomb, the save record and the stage record.
#pragma once

#include <cstdio>

// Writes to `out` every `every` passes; the file stays open until the run ends.
void StartStateHash(std::FILE* out, int every);
// At the start of every pass (from the runner's input hook).
void StateHashPass();

/*
 * Defines the one run-wide cheat record; every cheat starts off.
 */
#include "core/run_cheats.h"

RunCheatFlags RunCheats;

/*
 * Defines RunCheats, the program's single RunCheatFlags object.
 */
#include "shell/run_cheats.h"

RunCheatFlags RunCheats;

// Mirubane in a window on the desktop. The command line is ignored.
#include "shell/game_main.h"

int main() { return GameMain(); }

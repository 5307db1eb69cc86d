// The program's entry: start-up, the main loop and shut-down. Returns the program's exit status.
#pragma once

int GameMain();

// The play scene: one stage from entry to clear, game over or quit.
#pragma once

void RunPlayScene();

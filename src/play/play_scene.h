// The play scene: one stage from entry to clear, game over or quit.
#pragma once

#include "play/balls.h"

// The scene's frame, called by the main loop while the scene is ScenePlay. The benchmark may run
// it with the literal block test of the balls.
void RunPlayScene();
void RunPlayScene(BallBlockTest blockTest);
// The entry initialisation (run on every pass of the scene's fade-in): reads a built-in stage
// unless a stage file is being played, resets the per-play state and starts the play.
void EnterPlay();
// One frame of play: balls, board, bar, bullets, the bar hit, the end checks and level-ups. On an
// entry pass (the scene is fading in, and the entry restarts the play on every such pass) the end
// checks wait: a stage that is over from the start ends once, on the first pass after the fade-in.
void UpdatePlay(BallBlockTest blockTest, bool entryPass);

// How a play ends: pause and quit, the clear and game-over screens with what they write into the
// save record, level-ups, and the last-life warning.
#pragma once

constexpr int kTopLevel = 98;
// The experience at which a player leaves each level 0..98.
extern const int LevelThreshold[kTopLevel + 1];
// Frames a clear or game-over screen lasts when its jingle failed to load.
constexpr int kMissingJingleFrames = 120;

// The best score of StageIndex `stageIndex`; quest stages handed back as -k use slot 499 + k,
// and an index without a slot has 0.
int BestScoreOfStage(int stageIndex);
// One frame while paused: the pause picture, Space to resume, Return to quit the stage.
void RunPauseStep();
// Out of balls, cleared, game over, and the two result screens.
void RunEndChecks();
// At most one level per popup: a level gained adds a quest and two bombs and starts the popup.
void CheckLevelUp();
// The "LEVEL UP!" popup while it shows.
void DrawLevelUpPopup();
// The popup rises a pixel and fades a step each pass, and ends once it has faded.
void RaiseLevelUpPopup();
// The warning over the screen while the last life is in play.
void DrawLastLifeWarning();
// The warning grows more opaque each pass on the last life, up to full opacity.
void FadeInLastLifeWarning();

// How a play is asked for: a built-in or quest stage from the stage select (and a replay of one),
// a stage file from the main menu or the editor (and a replay of one). The scene and the music
// change behind the fade; the play scene's entry reads the stage.
#pragma once

// StageIndex of quest stage k + 1: 500 + k.
constexpr int kQuestStageBase = 500;

// Fades to the play of `stageIndex` (0..49, 500..549) with its group's music and light.
void RequestStagePlay(int stageIndex);
// Makes the next play a stage-file play: keeps the stocks and the stage select's index for its
// end and sets StageIndex 1000 and FilePlayFlag. The caller puts the stage in place and asks for
// the scene.
void BeginStageFilePlay();

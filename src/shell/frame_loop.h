// The pieces of the main loop's pass, exposed so that tests can drive them one by one.
#pragma once

// Counts the frames each key has been held (saturating), from the kit's key states.
void PollKeys();
// Sets PauseWanted from KeyPauseRequest (the window's focus lost, the gamepad pulled out).
void PollPauseRequests();
// Advances the fade: darkens, switches scene and music, brightens; draws the overlay.
void RunFadeMachine();
// Runs the entry action of the current scene while it fades in (the scenes a request reaches).
void RunSceneEntryStep();
// While the debug chord is held, each action key applies its effect.
void ApplyDeveloperKeys();
// Notes the time since the last pass; every 60 passes, the average of the last 60 frame times.
void MeasureFrameRate();
// The frame-rate read-out, from the average frame time (unless the settings hide it).
void DrawFpsCounter();
// Holds the pass to at least 25 ms; with "keep the game's speed on a slow machine" on, keeps
// passes to a schedule of one every 25 ms and marks the next passes to skip drawing while late.
void ApplyFrameCap();
// At the start of a pass: a pass marked to skip drawing rasterises nothing, whatever a watched
// replay chose for it.
void SkipDrawingWhileBehind();
// Calls the current scene's handler (with its entry step); draws the error screen.
void DispatchScene();

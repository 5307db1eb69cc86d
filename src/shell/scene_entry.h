// What the shell knows of each scene: its entry action and its per-frame handler.
#pragma once

// Performs the entry action of `scene` (repeated on every pass of its fade-in).
void RunSceneEntryAction(int scene);
// The per-frame handler of scenes 0..6, or null for a scene that has none yet.
using SceneHandler = void (*)();
SceneHandler FindSceneHandler(int scene);
// Sets the menu camera of the start-up.
void SetMenuCamera();

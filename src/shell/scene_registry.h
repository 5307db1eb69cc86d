// Every scene of the game in one table: its number (core/shell_state.h), the name reports and
// the runner use, the handler the loop calls once a pass, and the entry action repeated on every
// pass of its fade-in. A new scene is a number in SceneNumber and a row here.
#pragma once

struct SceneEntry {
  int scene;             // a SceneNumber
  const char* name;      // as the runner's reports and the monkey name it
  void (*frame)();       // the scene's pass
  void (*enter)();       // its entry action, or null
  // A scene a request reaches behind the fade (and mirubane-run --scene may start): its entry
  // action runs on the passes of its fade-in. The logo starts the run; the error screen only ends.
  bool requestable;
};

// The logo intro, the seven scenes of the menus and play, and the error screen.
constexpr int kSceneCount = 9;
extern const SceneEntry kScenes[kSceneCount];

// The row of `scene`, or null for a number that is no scene.
const SceneEntry* FindScene(int scene);
// The row's index in kScenes (0..kSceneCount-1), or -1.
int SceneSlot(int scene);
// Sets the menu camera of the start-up (also the main menu's entry action).
void SetMenuCamera();

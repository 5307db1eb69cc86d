// The application shell's shared variables: scene switching, key counters, frame timing and the
// stage to play.
#pragma once

#include <cstdint>

enum SceneNumber : int {
  SceneLogo = -1,
  SceneMainMenu = 0,
  SceneStageSelect = 1,
  SceneEditor = 2,
  ScenePlay = 3,
  SceneQuestBoard = 4,
  SceneEnding = 5,
  SceneSettings = 6,
  SceneError = -9999999,
};

constexpr int FadeOut = -1000;
constexpr int FadeIn = -1001;
constexpr int kFrameRingSize = 60;
// The most passes in a row that skip drawing to catch up on a slow machine.
constexpr int kMaxSkippedPasses = 4;
constexpr int kStartDirectorySize = 260;
// The StageIndex of a stage file played from the main menu, and its BestScore slot.
constexpr int kStageFileIndex = 1000;

// Lifetime: the whole run. Reset with `Shell = ShellState{};`.
struct ShellState {
  int Scene = 0;
  int NextScene = 0;
  int NextBgm = 0;
  int FadeState = 0;
  int FadeLevel = 0;
  int KeyHoldFrames[256] = {};
  int FrameCounter = 0;
  int FrameTimeRing[kFrameRingSize] = {};
  uint32_t LastFpsStamp = 0;
  uint32_t LastCapStamp = 0;
  int AverageFrameMs = 0;
  int DirectionalLight = 0;
  char StartDirectory[kStartDirectorySize] = {};
  int StageIndex = 0;
  int FilePlayFlag = 0;
  int StageIndexBeforeFilePlay = 0;
  // The stocks a stage-file play from the main menu puts back when it ends.
  int BallStockBeforeFilePlay = 0;
  int BombsBeforeFilePlay = 0;
  int SpareLivesBeforeFilePlay = 0;
  // 1 on a pass on which the window lacks the focus or the gamepad in use was pulled out: a
  // running play then pauses as on Space.
  int PauseWanted = 0;
  // The schedule of the setting "keep the game's speed on a slow machine"
  // (Settings.KeepSpeedOnSlowMachine): passes then keep to one every 25 ms, and when a pass ends
  // late the next ones skip drawing (never the simulation), at most kMaxSkippedPasses in a row,
  // until the loop has caught up.
  uint32_t NextPassDueMs = 0;
  int SkippedPasses = 0;  // passes in a row that skip drawing
  // 1 while a stage-file play is the editor's test play: it goes back to the editor, not the menu.
  int FilePlayFromEditor = 0;
};

extern ShellState Shell;

// A key is pressed on the frame on which its hold count is 1.
inline bool KeyPressed(int key) { return key >= 0 && key < 256 && Shell.KeyHoldFrames[key] == 1; }

// RequestScene's music that keeps the current music playing.
constexpr int kKeepMusic = -1;

// Asks for a change of scene behind a fade: the loop darkens, switches and starts music `bgm`
// (a tune of core/assets.h, or kKeepMusic).
inline void RequestScene(int scene, int bgm) {
  Shell.NextScene = scene;
  Shell.NextBgm = bgm;
  Shell.FadeState = FadeOut;
}

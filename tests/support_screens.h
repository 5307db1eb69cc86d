// Scripts and fixtures for the menu screens' tests: key presses, the frames at which each screen
// is ready when reached the usual way from start-up, save files and blank pictures.
#pragma once

#include <functional>
#include <string>

#include "data/save_record.h"

// Script lines: `key` down on `frame` and up on the next one; held from `from` until `to`.
std::string Press(int frame, const char* key);
std::string Hold(int from, int to, const char* key);

// Z on frame 0 skips the logo; the menu is idle (faded in, wheel at rest) from kMenuIdle on.
constexpr int kMenuIdle = 60;
std::string ToMenu();
// Return on the first item at kMenuIdle: the stage select is faded in from kStageSelectIdle on.
constexpr int kStageSelectIdle = 120;
std::string ToStageSelect();
// Up twice and Return (item 3): the quest board is faded in from kQuestBoardIdle on.
constexpr int kQuestBoardIdle = 140;
std::string ToQuestBoard();

// Writes folder/SaveData.dat: the defaults changed by `edit`, with check words that pass.
void WriteSave(const std::string& folder, const std::function<void(SaveRecordLayout&)>& edit);
// Writes a blank w x h PNG at folder/relativePath, making its directories.
void WritePicture(const std::string& folder, const std::string& relativePath, int w, int h);

// For tests that call a screen's frame directly: a headless host without drawing, every game
// state at its start, the texts loaded, the save record at its defaults and the screen faded in.
void StartScreenUnit();

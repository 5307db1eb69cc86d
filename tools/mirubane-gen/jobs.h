// The generator's work list: every file of the image/ tree with the routine that makes it.
// Paths are relative to the game folder and use "/" (the catalogue's "\" folders).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "text.h"
#include "wav.h"

namespace gen {

struct PictureJob {
  std::string path;  // .png or .jpg
  std::function<Canvas()> draw;
};

struct ModelJob {
  std::string path;  // .mqo
  std::function<std::string()> write;
};

struct SoundJob {
  std::string path;  // .wav or .mp3
  std::function<Pcm()> synth;
};

// "image/Menu/Logo01.png" -> "image/en/Menu/Logo01.png": where a picture's English variant lives.
std::string EnglishPath(const std::string& path);

struct Jobs {
  std::vector<PictureJob> pictures;
  std::vector<std::string> worded;  // the pictures with words, drawn in both languages
  std::vector<ModelJob> models;
  std::vector<SoundJob> sounds;
};

// Adds a picture with words twice: in Japanese at `path` and in English at EnglishPath(path).
void AddWorded(Jobs& jobs, const std::string& path, const std::function<Canvas(Lang)>& draw);

// Each family of content adds its files.
void AddIntroPictures(Jobs& jobs);    // loading, emblem, title, fade, error, icon
void AddHudPictures(Jobs& jobs);      // digits, FPS read-out, score boards, bomb panel, hints
void AddBlockPictures(Jobs& jobs);    // the block sheet
void AddPlayPictures(Jobs& jobs);     // bullets, balls, bar, rings, backdrops, results, bomb, laser
void AddMenuPictures(Jobs& jobs);     // main menu and its explanations
void AddSelectPictures(Jobs& jobs);   // stage select and the advisor
void AddQuestPictures(Jobs& jobs);    // quest board
void AddEditorPictures(Jobs& jobs);   // stage editor
void AddEndingPictures(Jobs& jobs, const std::string& contentDir);  // ending roll
void AddModels(Jobs& jobs);
void AddSoundEffects(Jobs& jobs);
void AddMusic(Jobs& jobs);

}  // namespace gen

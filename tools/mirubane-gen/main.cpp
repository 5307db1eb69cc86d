// mirubane-gen [--labels <file>] <game folder> <content folder> [path prefix ...]
// mirubane-gen --icons <folder> <size>...
//
// Writes every picture, model, sound effect and tune of the asset catalogue into
// <game folder>/image, deterministically, and the pictures with words a second time in English
// into <game folder>/image/en. With prefixes (such as "image/FPS/") only the files whose paths
// start with one of them are written. --labels also lists every line of text lettered into the
// pictures written, one a line: "path<TAB>x0<TAB>y0<TAB>x1<TAB>y1<TAB>text", the box of its inked
// pixels in the picture (the game's tests check that what the game draws leaves each one whole).
// --icons writes the game's icon at each size as <folder>/<size>.png, for the desktop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app_icon.h"
#include "image_files.h"
#include "jobs.h"
#include "mp3.h"
#include "text.h"
#include "worded.h"

namespace fs = std::filesystem;

namespace {

struct Target {
  fs::path root;
  std::vector<std::string> prefixes;
  std::string labels;  // the lines of text lettered into the pictures written, when asked for

  bool Wants(const std::string& rel) const {
    if (prefixes.empty()) return true;
    for (const std::string& p : prefixes) {
      if (rel.compare(0, p.size(), p) == 0) return true;
    }
    return false;
  }
  std::string Prepare(const std::string& rel) const {
    const fs::path full = root / rel;
    fs::create_directories(full.parent_path());
    return full.string();
  }
};

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

int WritePictures(const gen::Jobs& jobs, Target& target) {
  int n = 0;
  for (const gen::PictureJob& job : jobs.pictures) {
    if (!target.Wants(job.path)) continue;
    gen::ForgetJapaneseDrawn();
    gen::TakeLabels();
    const gen::Canvas c = job.draw();
    gen::CheckLettering(job, gen::JapaneseDrawn(), jobs);
    for (const gen::Label& l : gen::TakeLabels()) {
      target.labels += job.path;
      for (int v : {l.ink.x0, l.ink.y0, l.ink.x1, l.ink.y1}) target.labels += "\t" + std::to_string(v);
      target.labels += "\t" + l.text + "\n";
    }
    const std::string out = target.Prepare(job.path);
    if (EndsWith(job.path, ".jpg")) {
      gen::WriteJpeg(out, c);
    } else {
      gen::WritePng(out, c);
    }
    ++n;
  }
  return n;
}

int WriteModels(const gen::Jobs& jobs, const Target& target) {
  int n = 0;
  for (const gen::ModelJob& job : jobs.models) {
    if (!target.Wants(job.path)) continue;
    const std::string out = target.Prepare(job.path);
    std::FILE* f = std::fopen(out.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot create " + out);
    const std::string text = job.write();
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + out);
    ++n;
  }
  return n;
}

// Encoders run as separate processes, at most two at a time, while the next sound is made.
int WriteSounds(const gen::Jobs& jobs, const Target& target) {
  struct Pending {
    pid_t pid;
    std::string wav, mp3;
  };
  std::deque<Pending> pending;
  auto finishOldest = [&] {
    const Pending p = pending.front();
    pending.pop_front();
    gen::FinishMp3Encoder(p.pid, p.mp3);
    fs::remove(p.wav);
  };
  int n = 0;
  try {
    for (const gen::SoundJob& job : jobs.sounds) {
      if (!target.Wants(job.path)) continue;
      const gen::Pcm pcm = job.synth();
      const std::string out = target.Prepare(job.path);
      if (EndsWith(job.path, ".mp3")) {
        const std::string wav = out + ".tmp.wav";
        gen::WriteWav(wav, pcm);
        if (pending.size() >= 2) finishOldest();
        pending.push_back({gen::StartMp3Encoder(wav, out), wav, out});
      } else {
        gen::WriteWav(out, pcm);
      }
      ++n;
    }
    while (!pending.empty()) finishOldest();
  } catch (...) {
    for (const Pending& p : pending) {  // reap what was started before reporting the error
      try {
        gen::FinishMp3Encoder(p.pid, p.mp3);
      } catch (...) {
      }
    }
    throw;
  }
  return n;
}

// mirubane-gen --icons <folder> <size>...: the desktop's icons, <folder>/<size>.png.
int WriteIcons(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "mirubane-gen: bad icon size \"%s\"\n", argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }
  try {
    gen::WriteAppIcons(argv[2], sizes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mirubane-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}

void WriteLabels(const std::string& path, const std::string& labels) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot create " + path);
  const bool ok = std::fwrite(labels.data(), 1, labels.size(), f) == labels.size();
  if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--icons") return WriteIcons(argc, argv);
  std::string labelsPath;
  if (argc >= 3 && std::string(argv[1]) == "--labels") {
    labelsPath = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: mirubane-gen [--labels <file>] <game folder> <content folder>"
                 " [path prefix ...]\n"
                 "       mirubane-gen --icons <folder> <size>...\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  Target target{fs::path(argv[1]), {}, {}};
  for (int i = 3; i < argc; ++i) target.prefixes.emplace_back(argv[i]);
  try {
    gen::Jobs jobs;
    gen::AddIntroPictures(jobs);
    gen::AddHudPictures(jobs);
    gen::AddBlockPictures(jobs);
    gen::AddPlayPictures(jobs);
    gen::AddMenuPictures(jobs);
    gen::AddSelectPictures(jobs);
    gen::AddQuestPictures(jobs);
    gen::AddEditorPictures(jobs);
    gen::AddSettingsPictures(jobs);
    gen::AddEndingPictures(jobs, argv[2]);
    gen::AddModels(jobs);
    gen::AddSoundEffects(jobs);
    gen::AddMusic(jobs);
    gen::CheckWordedList(jobs, std::string(argv[2]) + "/worded_pictures.txt");

    // Sounds (synthesis and the external encoder) run beside the pictures on a second thread.
    int sounds = 0;
    std::exception_ptr soundError;
    std::thread soundThread([&] {
      try {
        sounds = WriteSounds(jobs, target);
      } catch (...) {
        soundError = std::current_exception();
      }
    });
    int pictures = 0, models = 0;
    std::exception_ptr mainError;
    try {
      gen::InitText();
      pictures = WritePictures(jobs, target);
      gen::ShutdownText();
      models = WriteModels(jobs, target);
    } catch (...) {
      mainError = std::current_exception();
    }
    soundThread.join();
    if (mainError) std::rethrow_exception(mainError);
    if (soundError) std::rethrow_exception(soundError);
    if (!labelsPath.empty()) WriteLabels(labelsPath, target.labels);
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("mirubane-gen: %d pictures, %d models, %d sounds in %.1f s\n", pictures, models,
                sounds, secs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mirubane-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}

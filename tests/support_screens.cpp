/*
 * Builds input script text for the headless runner, and writes save files and placeholder pictures
 * into a run folder. It also prepares the game in this process for screen unit tests.
 */
#include "support_host.h"
#include "support_screens.h"

#include <png.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/host.h"
#include "screens/screen_texts.h"
#include "shell/game_reset.h"
#include "support_run.h"

namespace fs = std::filesystem;

std::string Press(int frame, const char* key) { return Hold(frame, frame + 1, key); }

// Each event is one line of frame, key name and direction; Press(10, "Z") gives "10 key Z down"
// and then "11 key Z up".
std::string Hold(int from, int to, const char* key) {
  return std::to_string(from) + " key " + key + " down\n" + std::to_string(to) + " key " + key +
         " up\n";
}

std::string ToMenu() { return Press(0, "Z"); }

// Return goes down at kMenuIdle and comes up one frame later, after the Z on frame 0.
std::string ToStageSelect() { return ToMenu() + Press(kMenuIdle, "RETURN"); }

std::string ToQuestBoard() {
  // Up turns the wheel for 18 frames; the second Up waits for it, Return acts mid-turn.
  return ToMenu() + Press(kMenuIdle, "UP") + Press(kMenuIdle + 20, "UP") +
         Press(kMenuIdle + 22, "RETURN");
}

void WriteSave(const std::string& folder, const std::function<void(SaveRecordLayout&)>& edit) {
  WriteWholeFile(folder + "/SaveData.dat", SaveFileBytes(edit));
}

void WritePicture(const std::string& folder, const std::string& relativePath, int w, int h) {
  fs::path path = fs::path(folder) / relativePath;
  fs::create_directories(path.parent_path());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  // Every byte is 0x80, so each pixel is mid grey at half alpha; a stride of 0 lets libpng take
  // the rows packed at w * 4 bytes.
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4, 0x80);
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr))
    throw std::runtime_error("cannot write " + path.string());
}

void StartScreenUnit() {
  // HostConfigure comes before ResetGameState, the same order StartEmptyPlay uses.
  HostOptions options;
  options.headless = true;
  options.noDraw = true;
  HostConfigure(options);
  ResetGameState();
  LoadScreenTexts();
  ApplySaveDefaults();
}

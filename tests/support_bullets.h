// A play frame's bullet half in-process: the pool, the emitters, the bar's centre and the
// bombs, with everything else of the game left at its start values. Headless, nothing drawn.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support_host.h"
#include "data/save_record.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/bomb.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "play/patterns.h"
#include "play/play_state.h"
#include "core/assets.h"
#include "shell/game_reset.h"
#include "core/shell_state.h"
#include "support_png.h"
#include "support_run.h"

class BulletTest : public ::testing::Test {
 public:
  void SetUp() override { ResetPlay(); }

  // The game at its start values, every cell's block intact, every emitter idle, the bar at the
  // bottom middle, recovered.
  static void ResetPlay() {
    HostOptions options;
    options.headless = true;
    options.noDraw = true;
    HostConfigure(options);
    ResetGameState();
    for (int& state : Board.CellState) state = CellIntact;
    for (int& timer : Emitters.EmitterTimer) timer = 100;  // idle cells have counted up to 100
    Play.RecoveryTimer = 80;
    PlaceBar(432, 753);
  }

  static void PlaceBar(int x, int y) {
    Play.BarX = x;
    Play.BarY = y;
  }
  static int Cell(int column, int row) { return column * kGridRows + row; }

  // Entries of the live bullets (kind above 0) of one cell, in slot order.
  static std::vector<int> LiveIn(int cell) {
    std::vector<int> live;
    for (int slot = 0; slot < kBulletSlotsPerCell; ++slot)
      if (Bullets.BulletKind[BulletEntry(cell, slot)] > 0) live.push_back(BulletEntry(cell, slot));
    return live;
  }
  static int LiveCount() {
    int count = 0;
    for (int kind : Bullets.BulletKind) count += kind > 0;
    return count;
  }
  // A bullet written straight into slot `slot` of cell 0.
  static int Put(int slot, int kind, float x, float y, float speed, float size, float angle,
                 float scale = 1.0f) {
    const int entry = BulletEntry(0, slot);
    PutBullet(entry, kind, 0, x, y, speed, size, angle);
    Bullets.BulletScale[entry] = scale;
    return entry;
  }
};

// A 16 x 16 test picture loaded through the kit, named `name` in the trace. The file is written
// once into a folder of its own, removed when the tests end.
inline int LoadTestPicture(const char* name) {
  struct PictureFile {
    std::string folder = MakeGameFolder(false);
    std::string path = folder + "/picture.png";
    bool written = WriteTestPng(path, 16);
    ~PictureFile() { std::filesystem::remove_all(folder); }
  };
  static const PictureFile file;
  const int picture = file.written ? GfxLoadImage(file.path.c_str(), 0) : -1;
  GfxSetImageName(picture, name);
  return picture;
}

// What `body` draws in one traced headless pass.
template <typename Body>
std::vector<TraceDraw> TracedDraws(Body body) {
  std::vector<TraceDraw> draws;
  HostSetFrameEnd([](const FrameRecord& frame, void* user) {
    *static_cast<std::vector<TraceDraw>*>(user) = frame.draws;
  }, &draws);
  GfxClear();  // opens the pass
  body();
  HostFlushFrame();
  HostSetFrameEnd(nullptr, nullptr);
  return draws;
}

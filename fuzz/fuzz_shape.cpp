// libFuzzer target: bytes as a bullet shape file, launched as pattern 12 or 17 at a cell, then a
// few bullet passes. Every bullet of the cell still alive after a pass must lie within the bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/host.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "play/patterns.h"
#include "play/play_state.h"
#include "play/shape_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool configured = [] {
    HostOptions options;
    options.headless = true;
    options.noDraw = true;
    HostConfigure(options);
    return true;
  }();
  (void)configured;
  static BulletShape shape;
  DecodeBulletShape(data, size, shape);
  ResetBulletsForStage();
  Play.BarX = 432;
  Play.BarY = 400;
  Play.BarHitState = 0;
  Play.RecoveryTimer = 80;
  const int column = static_cast<int>(size % kGridColumns);
  const int row = static_cast<int>((size / kGridColumns) % kGridRows);
  LaunchBulletShape(shape, (size & 1) != 0, column, row);
  // The shape's bullets live in the slots of its cell.
  const int first = BulletEntry(column * kGridRows + row, 0);
  for (int pass = 0; pass < 3; ++pass) {
    UpdateBullets();
    for (int entry = first; entry < first + kBulletSlotsPerCell; ++entry) {
      if (Bullets.BulletKind[entry] < 0 || Bullets.BulletKind[entry] > kLastBulletKind) std::abort();
      if (Bullets.BulletKind[entry] == 0) continue;
      const float x = Bullets.BulletX[entry], y = Bullets.BulletY[entry];
      if (!(x >= -80.0f && x <= 912.0f && y >= -80.0f && y <= 898.0f)) std::abort();
    }
  }
  return 0;
}

#include "app_icon.h"

#include <filesystem>

#include "image_files.h"
#include "style.h"

namespace gen {

// The bounce motif on a wine plate with a gold rim; drawn on a 64-pixel grid, scaled.
Canvas AppIcon(int size) {
  const float s = size / 64.0f;
  Canvas c = Clear(size, size);
  FillRoundRect(c, 1 * s, 1 * s, 63 * s, 63 * s, 12 * s,
                Vertical(0, pal::kWine, 64 * s, pal::kDeep));
  StrokeRoundRect(c, 2 * s, 2 * s, 62 * s, 62 * s, 11 * s, 3 * s, pal::kGold);
  BounceMotif(c, 32 * s, 30 * s, 22 * s, pal::kGold, pal::kCream);
  return c;
}

void WriteAppIcons(const std::string& folder, const std::vector<int>& sizes) {
  std::filesystem::create_directories(folder);
  for (int size : sizes) WritePng(folder + "/" + std::to_string(size) + ".png", AppIcon(size));
}

}  // namespace gen

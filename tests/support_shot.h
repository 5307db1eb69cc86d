// The back buffer a headless run writes with --shot: a 1024 x 768 24-bit bitmap, rows bottom-up.
#pragma once

#include <array>
#include <string>

struct Shot {
  std::string bytes;  // the whole file; empty when there was none
  // False unless the file has the size of a 1024 x 768 24-bit bitmap.
  bool Loaded() const;
  // The colour (r, g, b) at (x, y), counted from the top left.
  std::array<int, 3> Pixel(int x, int y) const;
};

Shot ReadShot(const std::string& path);

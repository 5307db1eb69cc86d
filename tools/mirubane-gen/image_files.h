// Writing pictures: PNG through libpng (RGBA, or RGB when every pixel is opaque) and JPEG through
// libjpeg (opaque, the alpha channel dropped). Both throw std::runtime_error on failure.
#pragma once

#include <string>

#include "canvas.h"

namespace gen {

void WritePng(const std::string& path, const Canvas& c);
void WriteJpeg(const std::string& path, const Canvas& c, int quality = 90);

}  // namespace gen

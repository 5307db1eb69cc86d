// mirubane-shapes OUTDIR: writes the 29 bullet shape files into OUTDIR/System.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "play/shape_file.h"
#include "shape_designs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mirubane-shapes OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  // The error_code overload reports failure instead of throwing, and an existing folder is not an
  // error.
  std::filesystem::create_directories(out / "System", error);
  if (error) {
    std::fprintf(stderr, "mirubane-shapes: cannot make %s: %s\n", (out / "System").c_str(),
                 error.message().c_str());
    return 1;
  }
  for (int argument = 0; argument < kShapeFileCount; ++argument) {
    // Being static, one object is reused on every pass; MakeShapeDesign resets it before filling
    // it.
    static BulletShape shape;
    MakeShapeDesign(argument, shape);
    uint8_t bytes[kShapeFileBytes];
    // The shape is encoded into exactly kShapeFileBytes bytes, which are all written.
    EncodeBulletShape(shape, bytes);
    char name[64];
    BulletShapePath(argument, name, sizeof name);
    const std::filesystem::path path = out / name;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    // The flush makes write failures show up before the next file; the stream closes at the end of
    // the iteration.
    if (!file.flush()) {
      std::fprintf(stderr, "mirubane-shapes: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

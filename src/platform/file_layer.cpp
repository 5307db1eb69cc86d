#include "platform/file_layer.h"

#include <cstdio>
#include <string>

// Loose files only; asset paths use "\" or "/" as separators.
static std::string HostPath(const char* path) {
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

bool FileReadAll(const char* path, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(HostPath(path).c_str(), "rb");
  if (!f) return false;
  out.clear();
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

void FileSetArchiveExtension(const char*) {}

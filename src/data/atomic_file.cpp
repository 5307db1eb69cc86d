#include "data/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

bool WriteFileAtomically(const char* path, const uint8_t* bytes, size_t count) {
  const std::string temp = std::string(path) + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;  // nothing of ours to clean up (the name may even be a folder)
  bool ok = std::fwrite(bytes, 1, count, f) == count;
  ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  // Make the rename itself durable; the new file is in place whatever this reports.
  const std::string name = path;
  const size_t slash = name.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  if (int dir = open(folder.c_str(), O_RDONLY); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

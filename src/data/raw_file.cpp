#include "data/raw_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int OpenRegularFile(const char* path, uint64_t& size) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer, for ever if none comes.
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
  size = uint64_t(st.st_size);
  return fd;
}

bool ReadFileAt(int fd, uint64_t offset, void* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, static_cast<uint8_t*>(out) + done, size - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

bool ReadRegularFileStart(const char* path, void* out, size_t capacity, size_t& count) {
  uint64_t size = 0;
  int fd = OpenRegularFile(path, size);
  if (fd < 0) return false;
  // The size may change under us: read up to the end, whatever fstat said.
  size_t done = 0;
  bool ok = true;
  while (done < capacity) {
    ssize_t n = read(fd, static_cast<uint8_t*>(out) + done, capacity - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    done += size_t(n);
  }
  close(fd);
  count = done;
  return ok;
}

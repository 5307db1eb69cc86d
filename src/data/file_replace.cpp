#include "data/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

// The folder part of `path`, "" for a bare name.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Follows symbolic links from `path` to the file they end at, which may not exist yet. False for
// a loop of links or a link that cannot be read.
bool FollowLinks(std::string& path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISLNK(st.st_mode)) return true;
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return false;
    std::string next(target, size_t(n));
    path = next[0] == '/' ? next : FolderOf(path) + next;
  }
  return false;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = write(fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// Makes the rename itself durable; the new file is in place whatever this reports.
void SyncFolder(const std::string& file) {
  std::string folder = FolderOf(file);
  int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}

}  // namespace

bool ReplaceFile(const char* path, const uint8_t* bytes, size_t count) {
  std::string target = path ? path : "";
  if (target.empty() || !FollowLinks(target)) return false;
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return false;

  // The temporary name is ours: a stale one from an interrupted save goes first, and O_EXCL
  // makes sure that what is written is a new regular file, never through a link or into a pipe.
  const std::string temp = target + ".tmp";
  unlink(temp.c_str());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;  // nothing of ours to clean up (the name may even be a folder)
  if (exists) fchmod(fd, old.st_mode & 07777);  // a file kept private stays private
  bool ok = WriteAll(fd, bytes, count) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  SyncFolder(target);
  return true;
}

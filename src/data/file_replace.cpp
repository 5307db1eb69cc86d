#include "data/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;
// Names tried before a write gives up on finding a free one.
constexpr int kNameTries = 100;
// A temporary file whose program has gone is left alone this long after its last change, in case
// the process id belongs to a program of another process namespace sharing the folder.
constexpr time_t kStaleSeconds = 60;

// Lifetime: the whole process. Numbers the temporary names of this process's writes.
std::atomic<unsigned long> gWriteCount{0};

// The folder part of `path`, "" for a bare name.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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

bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool ProgramGone(long pid) { return pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

// Removes the temporary files of `target` whose writers are no longer running.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    const std::string found = entry->d_name;
    const long owner = TemporaryNameOwner(found, name);
    if (owner == 0 || owner == long(getpid()) || !ProgramGone(owner)) continue;
    const std::string path = folder + found;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime < kStaleSeconds) continue;
    unlink(path.c_str());
  }
  closedir(dir);
}

// Makes a new temporary file for `target`; -1 when none could be made.
int MakeTemporary(const std::string& target, std::string& temp) {
  for (int i = 0; i < kNameTries; ++i) {
    temp = target + "." + std::to_string(long(getpid())) + "." +
           std::to_string(++gWriteCount) + ".tmp";
    // O_EXCL: a new regular file, never through a link or into a pipe that sits there.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

long TemporaryNameOwner(const std::string& name, const std::string& target) {
  const std::string prefix = target + ".";
  const std::string suffix = ".tmp";
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::string middle =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const size_t dot = middle.find('.');
  if (dot == std::string::npos) return 0;
  const std::string pid = middle.substr(0, dot), number = middle.substr(dot + 1);
  if (!AllDigits(pid) || !AllDigits(number)) return 0;
  const long value = std::stol(pid);
  return value > 0 ? value : 0;
}

bool ReplaceFile(const char* path, const uint8_t* bytes, size_t count) {
  std::string target = path ? path : "";
  if (target.empty() || !FollowLinks(target)) return false;
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return false;
  // A file that was made read-only stays as it is, and a file this program could not read back
  // is not written: the next start would not find what this write reports as saved.
  if (exists && access(target.c_str(), R_OK | W_OK) != 0) return false;

  RemoveStaleTemporaries(target);
  std::string temp;
  int fd = MakeTemporary(target, temp);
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

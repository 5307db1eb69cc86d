// The lock of the player's folder (game_folders.h): flock on a file in it. An flock belongs to the
// open file description, so it holds across threads and fork-less dialogs, is released when the
// process ends however it ends, and works on the local file systems and on NFS (as a POSIX lock).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/game_folders.h"

namespace {

// Lifetime: from LockPlayerFolder to the end of the process (or UnlockPlayerFolder).
int gLockFile = -1;

}  // namespace

FolderLock LockPlayerFolder() {
  if (gLockFile >= 0) return FolderLock::Held;
  int fd = open(kFolderLockName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A folder that cannot be written may still hold the file from a copy that could.
  if (fd < 0) fd = open(kFolderLockName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return FolderLock::NoLock;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool taken = errno == EWOULDBLOCK;
    close(fd);
    return taken ? FolderLock::Taken : FolderLock::NoLock;
  }
  gLockFile = fd;
  return FolderLock::Held;
}

void UnlockPlayerFolder() {
  if (gLockFile < 0) return;
  close(gLockFile);
  gLockFile = -1;
}

/*
 * Runs the lame encoder as a child process in two steps. StartMp3Encoder spawns it through PATH
 * with fixed options and returns its pid without waiting. FinishMp3Encoder must then be called
 * once with that pid to reap it and turn a failed or abnormal exit into an exception.
 */
#include "mp3.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace gen {

pid_t StartMp3Encoder(const std::string& wavPath, const std::string& mp3Path) {
  std::vector<std::string> args = {"lame", "--quiet", "-b", "128", "--noreplaygain",
                                   wavPath, mp3Path};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    throw std::runtime_error(std::string("cannot start the lame MP3 encoder (") + std::strerror(rc) +
                             "); install lame");
  }
  return pid;
}

void FinishMp3Encoder(pid_t pid, const std::string& mp3Path) {
  int status = 0;
  // A signal can interrupt waitpid with EINTR, so the wait is retried; any other error means the
  // child cannot be reaped.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("lost the lame process for " + mp3Path);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("lame failed encoding " + mp3Path);
  }
}

}  // namespace gen

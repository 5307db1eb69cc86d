/*
 * Runs a program found on the PATH through posix_spawnp with its standard output sent into a pipe,
 * then polls the pipe in slices of kQuitCheckMs so that a quit signal seen by HostQuitSignal can
 * end the child with SIGTERM. Once reading stops, the pipe is closed and the child is waited for.
 * ZenityMessage only builds the argument list that RunDesktopProgram takes.
 */
#include "platform/desktop_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host.h"

extern char** environ;

namespace {

// How often a wait looks at the quit signal: a signal may reach another thread than this one.
constexpr int kQuitCheckMs = 100;

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // A program ended by a signal, such as the SIGTERM sent on quit, reports -1 like a failed wait,
  // so a caller testing status == 0 reads it as no.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

DesktopProgramResult RunDesktopProgram(const std::vector<std::string>& args) {
  DesktopProgramResult result;
  int pipeFds[2];
  if (args.empty() || pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must close, or read would never see the end of the output
  // once the child exits.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return result;
  }
  result.started = true;
  pollfd readable = {pipeFds[0], POLLIN, 0};
  for (;;) {
    if (HostQuitSignal()) {
      kill(pid, SIGTERM);  // our own child, by its id
      break;
    }
    int ready = poll(&readable, 1, kQuitCheckMs);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    char buffer[4096];
    ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the program closed its output: it is ending
    result.output.append(buffer, size_t(n));
  }
  close(pipeFds[0]);
  result.status = WaitFor(pid);
  result.finished = !HostQuitSignal();
  return result;
}

std::vector<std::string> ZenityMessage(const char* kind, const std::string& title,
                                       const std::string& text) {
  return {"zenity", kind, "--no-markup", "--title=" + title, "--text=" + text};
}

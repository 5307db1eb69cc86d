/*
 * Gives the tests a throwaway folder, whole-file byte reads and writes, and child processes
 * started with posix_spawn. StartProgram sends the child's output and errors to files, can change
 * its starting folder, and builds its environment from the test's own with changes applied.
 * WaitForProgram polls waitpid until the child exits or the deadline passes, and RunProgram chains
 * the two. RunHeadless writes the input script into a temporary folder of its own, runs the
 * headless runner with it and parses the dump it leaves, before that folder is removed on return.
 */
#include "test_files.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <iterator>
#include <sstream>
#include <thread>

// The process environment, a null-terminated array of "NAME=VALUE" strings, copied by
// ChangedEnvironment.
extern char** environ;

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mirubane-test-XXXXXX").string();
  // mkdtemp fills the XXXXXX in place and creates the folder; on failure path_ stays empty, and
  // the destructor then removes nothing.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) {
    // Folders a test made read-only must become writable again to be removed.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    // The error_code overloads keep the destructor from throwing.
    std::filesystem::remove_all(path_, ignored);
  }
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A missing file reads as an empty vector, just as an empty file does.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// The test's environment with `changes` applied.
std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) entries.emplace_back(*e);
  for (const std::string& change : changes) {
    // The name is the text before '='; a bare "NAME" has no '=', so the whole string is taken.
    const std::string name = change.substr(0, change.find('='));
    // Drops every entry starting with "NAME=". For "HOME=/x" the old HOME goes and the new one is
    // appended; a bare "HOME" only removes it.
    std::erase_if(entries, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
    if (change.find('=') != std::string::npos) entries.push_back(change);
  }
  return entries;
}

// A null-terminated array as exec expects. The pointers point into the strings, so those must
// outlive the spawn; that is why StartProgram keeps argStrings and envStrings as locals.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

int StartProgram(const std::vector<std::string>& args, const std::filesystem::path& outFile,
                 const std::filesystem::path& errFile, const ProgramSettings& settings) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the child in the order they were added, so both files open before the
  // chdir and relative output paths resolve against the test's folder.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!settings.folder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, settings.folder.c_str());
  std::vector<std::string> argStrings = args;
  std::vector<std::string> envStrings = ChangedEnvironment(settings.environment);
  std::vector<char*> argv = PointersTo(argStrings), envp = PointersTo(envStrings);
  // The quit signals at their defaults, as from a terminal, even when the tests were started with
  // some of them ignored (nohup, a background job of a script).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  // posix_spawn takes argv[0] as the program's path with no PATH search; its result is an error
  // number, not a value in errno.
  int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

int WaitForProgram(int pid, int timeLimitSeconds) {
  // Passes StartProgram's -1 straight through.
  if (pid <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
  int status = 0;
  for (;;) {
    // With a limit, WNOHANG returns 0 while the child runs, and the loop polls every 20 ms;
    // without a limit the call blocks until exit.
    pid_t done = waitpid(pid, &status, timeLimitSeconds > 0 ? WNOHANG : 0);
    if (done == pid) break;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);  // the test's own child, by its id
      // Reaping the killed child leaves no zombie behind.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Death by a signal also gives -1; a normal exit gives its status of 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& outFile,
               const std::filesystem::path& errFile, const ProgramSettings& settings) {
  return WaitForProgram(StartProgram(args, outFile, errFile, settings), settings.timeLimitSeconds);
}

HeadlessRun RunHeadless(const std::filesystem::path& dir, int frames, const std::string& script) {
  // Removed on return, after the dump has been read.
  TempDir work;
  std::filesystem::path input = work.path() / "input.txt", dump = work.path() / "dump.json";
  // The temporary stream is flushed and closed at the end of this statement, before the program
  // starts.
  std::ofstream(input) << script;
  HeadlessRun run;
  run.exitCode = RunProgram({MIRUBANE_RUN, "--dir", dir.string(), "--frames", std::to_string(frames),
                             "--input", input.string(), "--dump", dump.string()},
                            work.path() / "out.txt", work.path() / "err.txt");
  std::ifstream in(dump);
  std::stringstream text;
  text << in.rdbuf();
  // Any exception from parsing leaves a default-constructed Json.
  try {
    run.dump = ParseJson(text.str());
  } catch (const std::exception&) {
    run.dump = Json{};
  }
  return run;
}

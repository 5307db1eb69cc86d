// Message boxes, the open and save file dialogs and the current directory. The dialogs are the
// desktop's dialog program (zenity), started with an argument list, never through a shell; the
// game waits for it, so no frame runs while a dialog is open. Headless, the script answers.
#include <SDL.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/platform_state.h"

extern char** environ;

namespace {

// Runs a program with arguments, collecting its standard output; returns its exit status or -1.
int RunProgram(const std::vector<std::string>& args, std::string& output) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return -1;
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool HasExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

bool AskReplace(const std::string& path) {
  std::string ignored;
  std::string question = path + " は既に存在します。\n置き換えますか？";
  return RunProgram({"zenity", "--question", "--title=確認", "--text=" + question}, ignored) == 0;
}

int RunFileDialog(bool save, const FileFilter* filters, int filterCount,
                  const char* defaultExtension, char* path, int pathSize) {
  if (!path || pathSize <= 0) return 0;
  HostDialog log;
  log.kind = save ? "save" : "open";
  for (int i = 0; i < filterCount; ++i)
    log.filters.push_back(Cp932ToUtf8(filters[i].description) + "|" + filters[i].pattern);
  log.defaultExtension = defaultExtension ? defaultExtension : "";

  std::string chosen;
  bool confirmed = false;
  if (HostIsHeadless()) {
    confirmed = HostTakeDialogAnswer(chosen);
  } else {
    std::vector<std::string> args = {"zenity", "--file-selection"};
    if (save) args.push_back("--save");
    args.push_back(save ? "--title=名前を付けて保存" : "--title=開く");
    if (path[0]) args.push_back(std::string("--filename=") + path);
    for (int i = 0; i < filterCount; ++i)
      args.push_back("--file-filter=" + Cp932ToUtf8(filters[i].description) + " | " +
                     filters[i].pattern);
    std::string output;
    confirmed = RunProgram(args, output) == 0;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    chosen = output;
    confirmed = confirmed && !chosen.empty();
  }
  if (confirmed && save && defaultExtension && *defaultExtension && !HasExtension(chosen))
    chosen += std::string(".") + defaultExtension;
  if (confirmed && save && !HostIsHeadless() && FileExists(chosen) && !AskReplace(chosen))
    confirmed = false;
  if (confirmed && chosen.size() >= static_cast<size_t>(pathSize)) confirmed = false;
  if (confirmed) std::memcpy(path, chosen.c_str(), chosen.size() + 1);
  log.answer = confirmed ? chosen : "";
  HostLogDialog(log);
  return confirmed ? 1 : 0;
}

}  // namespace

void ShowMessageBox(const char* text, const char* caption, MessageIcon icon) {
  HostMessageBox box;
  box.text = Cp932ToUtf8(text);
  box.caption = Cp932ToUtf8(caption);
  box.icon = icon;
  HostLogMessageBox(box);
  if (HostIsHeadless()) return;
  Uint32 flags = icon == MessageIconError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, box.caption.c_str(), box.text.c_str(), nullptr) != 0)
    std::fprintf(stderr, "%s\n%s\n", box.caption.c_str(), box.text.c_str());
}

namespace {

// zenity's question (exit status 0 yes, 1 no); SDL's own box with two buttons when zenity cannot be
// started. With neither, the answer is yes: the question guards a save, and losing the player's
// work is worse than saving it.
bool AskOnDesktop(const HostQuestion& question) {
  std::string ignored;
  const int status = RunProgram({"zenity", "--question", "--no-markup",
                                 "--title=" + question.caption, "--text=" + question.text},
                                ignored);
  if (status >= 0) return status == 0;
  const SDL_MessageBoxButtonData buttons[2] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "はい (Yes)"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "いいえ (No)"}};
  const SDL_MessageBoxData data = {SDL_MESSAGEBOX_INFORMATION, nullptr, question.caption.c_str(),
                                   question.text.c_str(), 2, buttons, nullptr};
  int pressed = 1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    std::fprintf(stderr, "%s\n%s\n(answered yes)\n", question.caption.c_str(),
                 question.text.c_str());
    return true;
  }
  return pressed == 1;
}

}  // namespace

int ShowQuestionBox(const char* text, const char* caption) {
  HostQuestion question;
  question.text = Cp932ToUtf8(text);
  question.caption = Cp932ToUtf8(caption);
  question.yes = HostIsHeadless() ? HostTakeQuestionAnswer() : AskOnDesktop(question);
  HostLogQuestion(question);
  return question.yes ? 1 : 0;
}

int FileDialogOpen(const FileFilter* filters, int filterCount, const char* defaultExtension,
                   char* path, int pathSize) {
  return RunFileDialog(false, filters, filterCount, defaultExtension, path, pathSize);
}

int FileDialogSave(const FileFilter* filters, int filterCount, const char* defaultExtension,
                   char* path, int pathSize) {
  return RunFileDialog(true, filters, filterCount, defaultExtension, path, pathSize);
}

int GetCurrentDir(char* buffer, int size) {
  if (!buffer || size <= 0) return -1;
  return getcwd(buffer, static_cast<size_t>(size)) ? 0 : -1;
}

int SetCurrentDir(const char* path) { return path && chdir(path) == 0 ? 0 : -1; }

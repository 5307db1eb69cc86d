// Message boxes, the open and save file dialogs and the current directory. Every box, question and
// dialog is logged (host.h), then shown by the dialogs of the run's devices (devices.h). On the
// desktop they are the desktop's dialog program (zenity), started with an argument list, never
// through a shell; the game waits for it, so no frame runs while one is open. Headless, a box is
// only logged, and questions and dialogs take the answers the script queued.
#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "language/language.h"
#include "platform/desktop_program.h"
#include "platform/devices.h"
#include "platform/kit.h"
#include "platform/platform_state.h"

namespace {

bool HasExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

int RunFileDialog(bool save, const FileFilter* filters, int filterCount,
                  const char* defaultExtension, char* path, int pathSize) {
  if (!path || pathSize <= 0) return 0;
  HostDialog log;
  log.kind = save ? "save" : "open";
  for (int i = 0; i < filterCount; ++i)
    log.filters.push_back(Cp932ToUtf8(filters[i].description) + "|" + filters[i].pattern);
  log.defaultExtension = defaultExtension ? defaultExtension : "";
  const std::string offered(path, strnlen(path, static_cast<size_t>(pathSize)));
  log.offered = offered;

  const DialogDevice& dialogs = *Devices().dialogs;
  std::string chosen;
  bool confirmed = dialogs.choosePath(save, filters, filterCount, offered, chosen);
  if (confirmed && save && defaultExtension && *defaultExtension && !HasExtension(chosen))
    chosen += std::string(".") + defaultExtension;
  if (confirmed && save && !dialogs.confirmSave(chosen)) confirmed = false;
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
  Devices().dialogs->showMessage(box);
}

int ShowQuestionBox(const char* text, const char* caption) {
  HostQuestion question;
  question.text = Cp932ToUtf8(text);
  question.caption = Cp932ToUtf8(caption);
  question.yes = Devices().dialogs->ask(question);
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

// ---- The desktop's dialogs ----

namespace {

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool AskReplace(const std::string& path) {
  const BilingualText caption = {"確認", "Confirm"};
  const BilingualText exists = {" は既に存在します。\n置き換えますか？",
                                " already exists.\nDo you want to replace it?"};
  DesktopProgramResult answer =
      RunDesktopProgram(ZenityMessage("--question", caption.Pick(), path + exists.Pick()));
  return answer.finished && answer.status == 0;
}

// The message of a box that could not be shown, on the standard error.
void PrintMessage(const HostMessageBox& box) {
  std::fprintf(stderr, "%s\n%s\n", box.caption.c_str(), box.text.c_str());
}

void ShowOnDesktop(const HostMessageBox& box) {
  // SDL's own box draws with the X server's core fonts, which have no Japanese glyphs on most
  // desktops: it is the fallback for a desktop without the dialog program.
  DesktopProgramResult shown = RunDesktopProgram(
      ZenityMessage(box.icon == MessageIconError ? "--error" : "--info", box.caption, box.text));
  if (shown.started) {
    // zenity ends with 0 for OK. It ends with 1 both for a box closed otherwise and for one it
    // could not show (no display): the message then goes to the standard error as well, never
    // lost. A quit signal closed the box on purpose.
    if (shown.finished && shown.status != 0) PrintMessage(box);
    return;
  }
  Uint32 flags = box.icon == MessageIconError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, box.caption.c_str(), box.text.c_str(), nullptr) != 0)
    PrintMessage(box);
}

// zenity's question (exit status 0 yes, 1 no); SDL's own box with two buttons when zenity cannot be
// started. With neither, the answer is yes: the question guards a save, and losing the player's
// work is worse than saving it.
bool AskOnDesktop(const HostQuestion& question) {
  const DesktopProgramResult asked =
      RunDesktopProgram(ZenityMessage("--question", question.caption, question.text));
  if (asked.started) return asked.finished && asked.status == 0;
  const SDL_MessageBoxButtonData buttons[2] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, EnglishChosen() ? "Yes" : "はい (Yes)"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, EnglishChosen() ? "No" : "いいえ (No)"}};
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

bool ChooseOnDesktop(bool save, const FileFilter* filters, int filterCount,
                     const std::string& offered, std::string& chosen) {
  std::vector<std::string> args = {"zenity", "--file-selection"};
  if (save) args.push_back("--save");
  const BilingualText title = save ? BilingualText{"名前を付けて保存", "Save As"}
                                   : BilingualText{"開く", "Open"};
  args.push_back(std::string("--title=") + title.Pick());
  if (!offered.empty()) args.push_back("--filename=" + offered);
  for (int i = 0; i < filterCount; ++i)
    args.push_back("--file-filter=" + Cp932ToUtf8(filters[i].description) + " | " +
                   filters[i].pattern);
  DesktopProgramResult dialog = RunDesktopProgram(args);
  chosen = dialog.output;
  while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
  return dialog.finished && dialog.status == 0 && !chosen.empty();
}

// A file that is there is replaced only when the player says so.
bool ConfirmSaveOnDesktop(const std::string& path) { return !FileExists(path) || AskReplace(path); }

// ---- Headless: the script's answers ----

bool AnswerFromScript(const HostQuestion&) { return HostTakeQuestionAnswer(); }

bool ChooseFromScript(bool, const FileFilter*, int, const std::string&, std::string& chosen) {
  return HostTakeDialogAnswer(chosen);
}

}  // namespace

const DialogDevice kDesktopDialogs = {ShowOnDesktop, AskOnDesktop, ChooseOnDesktop,
                                      ConfirmSaveOnDesktop};
// Headless a box is only logged, and a save may write wherever the script's answer says.
const DialogDevice kAnsweredDialogs = {[](const HostMessageBox&) {}, AnswerFromScript,
                                       ChooseFromScript, [](const std::string&) { return true; }};

/*
 * Carries StageRecord between memory and .bdst files. StageFileDialog picks the save or the open
 * path. Each path sets up FileDialogState, runs the dialog with the fitting filter list, and
 * restores the start directory before it touches the file. Opening from the main menu may instead
 * hand back a replay through ChoseReplay, and a refused stage sends the shell to the error scene.
 */
#include "data/stage_files.h"

#include <cstdio>
#include <string>

#include "data/file_dialog_state.h"
#include "data/stage_marks.h"
#include "data/stage_names.h"
#include "data/stage_record.h"
#include "platform/cp932.h"
#include "platform/kit.h"
#include "replay/replay_file.h"
#include "shell/developer_keys.h"
#include "shell/shell_state.h"

namespace {

constexpr char kStageExtension[] = "bdst";

// The dialogs' filter lists, converted to the game's code page once.
struct StageFilters {
  std::string stageFiles = Utf8ToCp932("ミルバーネステージファイル {*.bdst}");
  std::string replays = Utf8ToCp932("ミルバーネリプレイ {*.mrp}");
  std::string allFiles = Utf8ToCp932("すべてのファイル {*.*}");
  // The strings are declared before the filter arrays, so they are built first and the c_str
  // pointers taken here point into this same object's live strings.
  FileFilter open[2] = {{stageFiles.c_str(), "*.bdst"}, {allFiles.c_str(), "*.*"}};
  // The main menu's dialog also offers the replays, which it plays.
  FileFilter openFromMenu[3] = {
      {stageFiles.c_str(), "*.bdst"}, {replays.c_str(), "*.mrp"}, {allFiles.c_str(), "*.*"}};
  FileFilter save[1] = {{stageFiles.c_str(), "*.bdst"}};
};

// A function-local static is built once on first use and only handed out by reference, which keeps
// the filters' pointers into its strings valid.
const StageFilters& Filters() {
  static const StageFilters filters;
  return filters;
}

// Stamping the built-in mark on a save needs both chord keys; accepting a stage in the editor
// needs either one.
bool BothChordKeysDown() { return InKeyDown(kStageChordKeys[0]) && InKeyDown(kStageChordKeys[1]); }
bool AnyChordKeyDown() { return InKeyDown(kStageChordKeys[0]) || InKeyDown(kStageChordKeys[1]); }

// A save whose file cannot be written writes nothing and tells nobody.
void WriteStageFile(const char* path) {
  uint8_t bytes[kStageFileBytes];
  StageToBytes(StageRecord, bytes);
  if (FILE* f = std::fopen(path, "wb")) {
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
  }
}

void SaveThroughDialog() {
  StageRecord.StageMark = BothChordKeysDown() ? kBuiltInStageMark : kUserStageMark;
  SetUpFileDialogState();
  int confirmed = FileDialogSave(Filters().save, 1, kStageExtension, FileDialogState.DialogPath,
                                 kDialogPathSize);
  RestoreStartDirectory();
  if (confirmed) WriteStageFile(FileDialogState.DialogPath);
}

void OpenThroughDialog() {
  SetUpFileDialogState();
  const bool fromMainMenu = Shell.FilePlayFlag == 1;
  FileDialogState.ChoseReplay = false;
  int confirmed =
      fromMainMenu ? FileDialogOpen(Filters().openFromMenu, 3, kStageExtension,
                                    FileDialogState.DialogPath, kDialogPathSize)
                   : FileDialogOpen(Filters().open, 2, kStageExtension, FileDialogState.DialogPath,
                                    kDialogPathSize);
  RestoreStartDirectory();
  if (!confirmed) return;
  if (fromMainMenu && LooksLikeReplayFile(FileDialogState.DialogPath)) {
    FileDialogState.ChoseReplay = true;  // the main menu plays it; nothing else changes
    return;
  }
  // A file that reads whole but carries a refused mark has already overwritten StageRecord by the
  // time the error scene is chosen.
  bool accepted = ReadStageFile(FileDialogState.DialogPath, StageRecord) &&
                  StageMarkAccepted(StageRecord.StageMark, fromMainMenu, AnyChordKeyDown());
  if (!accepted) {
    Shell.NextScene = SceneError;
    Shell.FadeState = FadeOut;
    Shell.Scene = SceneError;
  } else if (fromMainMenu) {
    Shell.Scene = SceneMainMenu;
  }
}

}  // namespace

bool ReadStageFile(const char* path, StageRecordLayout& stage) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t bytes[kStageFileBytes];
  // At most one record is read; a shorter file gives a smaller count, which StageFromBytes turns
  // into false.
  size_t count = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  return StageFromBytes(bytes, count, stage);
}

void StageFileDialog(int mode) {
  if (mode == 0) SaveThroughDialog();
  if (mode == 1) OpenThroughDialog();
}

void LoadBuiltInStage() {
  const char* name = StageFileName(Shell.StageIndex);
  // An index with no file gives a null name and goes to the error scene without a read.
  if (!name || !ReadStageFile(name, StageRecord) || StageRecord.StageMark != kBuiltInStageMark)
    Shell.Scene = SceneError;
}

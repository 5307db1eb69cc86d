/*
 * Moves StageRecord to and from stage files. The editor and the main menu reach it through
 * StageFileDialog, and the play scene through LoadBuiltInStage. The open path reads into a local
 * record and copies it into StageRecord only once RefusalOf accepts it. From the main menu the
 * open dialog can also pick a replay, which sets FileDialogState.ChoseReplay instead of loading a
 * stage. Both dialogs use the shared DialogPath, so saving and opening offer the last stage file
 * again.
 */
#include "core/stage_files.h"

#include <string>

#include "core/file_dialog_state.h"
#include "data/file_replace.h"
#include "core/message_text.h"
#include "data/raw_file.h"
#include "data/stage_marks.h"
#include "data/stage_names.h"
#include "data/stage_record.h"
#include "language/cp932.h"
#include "platform/kit.h"
#include "data/replay_file.h"
#include "core/developer_keys.h"
#include "core/shell_state.h"

namespace {

// Passed to the dialogs as the default extension when the player types a name without one.
constexpr char kStageExtension[] = "bdst";

// The dialogs' filter lists, converted to the game's code page once per language.
struct StageFilters {
  // Each language gets its own filter text, converted once to the dialog's code page.
  explicit StageFilters(int language)
      : stageFiles(Utf8ToCp932(language == LanguageEnglish ? "Mirubane stage files {*.bdst}"
                                                           : "ミルバーネステージファイル {*.bdst}")),
        replays(Utf8ToCp932(language == LanguageEnglish ? "Mirubane replays {*.mrp}"
                                                        : "ミルバーネリプレイ {*.mrp}")),
        allFiles(Utf8ToCp932(language == LanguageEnglish ? "All files {*.*}"
                                                         : "すべてのファイル {*.*}")) {}
  std::string stageFiles;
  std::string replays;
  std::string allFiles;
  // These arrays point into the strings above. They are valid only because members are initialised
  // in the order they are declared, so the strings must stay above the arrays.
  FileFilter open[2] = {{stageFiles.c_str(), "*.bdst"}, {allFiles.c_str(), "*.*"}};
  // The main menu's dialog also offers the replays, which it plays.
  FileFilter openFromMenu[3] = {
      {stageFiles.c_str(), "*.bdst"}, {replays.c_str(), "*.mrp"}, {allFiles.c_str(), "*.*"}};
  FileFilter save[1] = {{stageFiles.c_str(), "*.bdst"}};
};

// Both objects are built on the first call and live for the whole run, so the filter pointers that
// are handed out stay valid.
const StageFilters& Filters() {
  static const StageFilters filters[2] = {StageFilters(LanguageJapanese),
                                          StageFilters(LanguageEnglish)};
  return filters[EnglishChosen() ? 1 : 0];
}

constexpr BilingualText kStageErrorCaption = {"ステージファイルエラー", "Stage file error"};
const MessageText MsgStageUnreadable = {
    {"ステージファイルを読み込めませんでした。\n[エンターを押してください]",
     "The stage file could not be read.\n[Press Enter]"},
    kStageErrorCaption, MessageIconError};
const MessageText MsgNotAStageFile = {
    {"このファイルはステージファイルではありません。\n[エンターを押してください]",
     "This file is not a stage file.\n[Press Enter]"},
    kStageErrorCaption, MessageIconError};
const MessageText MsgBuiltInStage = {
    {"ゲームに付属のステージは開けません。\n[エンターを押してください]",
     "The game's own stages cannot be opened.\n[Press Enter]"},
    kStageErrorCaption, MessageIconError};
const MessageText MsgStageUnwritable = {
    {"ステージファイルを書き込めませんでした。\n[エンターを押してください]",
     "The stage file could not be written.\n[Press Enter]"},
    kStageErrorCaption, MessageIconError};

// Holding both chord keys while saving marks the stage as built-in.
bool BothChordKeysDown() { return InKeyDown(kStageChordKeys[0]) && InKeyDown(kStageChordKeys[1]); }
// Either chord key is enough for StageMarkAccepted to loosen what an open accepts.
bool AnyChordKeyDown() { return InKeyDown(kStageChordKeys[0]) || InKeyDown(kStageChordKeys[1]); }

// ReplaceFile writes the whole record.
bool WriteStageFile(const char* path) {
  uint8_t bytes[kStageFileBytes];
  StageToBytes(StageRecord, bytes);
  return ReplaceFile(path, bytes, sizeof bytes);
}

bool SaveThroughDialog() {
  // The mark is stamped before the dialog opens, so it records the keys held when saving began.
  StageRecord.StageMark = BothChordKeysDown() ? kBuiltInStageMark : kUserStageMark;
  SetUpFileDialogState();
  int confirmed = FileDialogSave(Filters().save, 1, kStageExtension, FileDialogState.DialogPath,
                                 kDialogPathSize);
  // Put back at once, before the write, because the dialog may change the current directory.
  RestoreStartDirectory();
  if (!confirmed) return false;
  if (WriteStageFile(FileDialogState.DialogPath)) return true;
  ShowMessageText(MsgStageUnwritable);
  return false;
}

// Why a file the player chose is refused, or null when it is accepted.
const MessageText* RefusalOf(StageFileRead read, int32_t mark) {
  // The order of checks decides the message: a file that cannot be read comes first, then a short
  // file, then the mark.
  if (read == StageFileRead::CannotRead) return &MsgStageUnreadable;
  if (read == StageFileRead::TooShort) return &MsgNotAStageFile;
  if (StageMarkAccepted(mark, Shell.FilePlayFlag == 1, AnyChordKeyDown())) return nullptr;
  // A built-in stage that is not accepted gets its own message; any other unknown mark is reported
  // as not a stage file.
  return mark == kBuiltInStageMark ? &MsgBuiltInStage : &MsgNotAStageFile;
}

bool OpenThroughDialog() {
  SetUpFileDialogState();
  const bool fromMainMenu = Shell.FilePlayFlag == 1;
  // Cleared on every call, so a replay chosen last time is not played again after this dialog.
  FileDialogState.ChoseReplay = false;
  int confirmed =
      fromMainMenu ? FileDialogOpen(Filters().openFromMenu, 3, kStageExtension,
                                    FileDialogState.DialogPath, kDialogPathSize)
                   : FileDialogOpen(Filters().open, 2, kStageExtension, FileDialogState.DialogPath,
                                    kDialogPathSize);
  RestoreStartDirectory();
  if (!confirmed) return false;
  // A replay is recognised before any stage read, so it never gets the not-a-stage-file message.
  if (fromMainMenu && LooksLikeReplayFile(FileDialogState.DialogPath)) {
    FileDialogState.ChoseReplay = true;  // the main menu plays it; no stage is opened
    return false;
  }
  // Read into a local copy, so a refused file leaves StageRecord as it was.
  StageRecordLayout chosen{};
  const StageFileRead read = ReadStageFile(FileDialogState.DialogPath, chosen);
  if (const MessageText* refusal = RefusalOf(read, chosen.StageMark)) {
    ShowMessageText(*refusal);
    return false;
  }
  StageRecord = chosen;
  return true;
}

}  // namespace

StageFileRead ReadStageFile(const char* path, StageRecordLayout& stage) {
  uint8_t bytes[kStageFileBytes];
  size_t count = 0;
  // The buffer holds exactly one stage record; `count` tells StageFromBytes how much of it was
  // filled.
  if (!ReadRegularFileStart(path, bytes, sizeof bytes, count)) return StageFileRead::CannotRead;
  return StageFromBytes(bytes, count, stage) ? StageFileRead::Read : StageFileRead::TooShort;
}

bool StageFileDialog(int mode) {
  if (mode == 0) return SaveThroughDialog();
  if (mode == 1) return OpenThroughDialog();
  return false;
}

void LoadBuiltInStage() {
  // This reads straight into StageRecord. When the mark is wrong, the record already holds that
  // file's data when the error scene is set.
  const char* name = StageFileName(Shell.StageIndex);
  char path[kDataPathSize];
  if (!name || !DataFilePath(name, path, sizeof path) ||
      ReadStageFile(path, StageRecord) != StageFileRead::Read ||
      StageRecord.StageMark != kBuiltInStageMark)
    Shell.Scene = SceneError;
}

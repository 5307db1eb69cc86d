// The save file "SaveData.dat": the record's 3648 words written little-endian, byte for byte the
// same on every host. Saving replaces the file through a temporary file beside it (ReplaceFile),
// so a failed or interrupted save never destroys the previous save, and a save kept elsewhere
// behind a symbolic link stays there.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>

#include "data/file_replace.h"
#include "data/little_endian.h"
#include "core/message_text.h"
#include "language/cp932.h"
#include "data/raw_file.h"
#include "data/save_record.h"
#include "core/save_file.h"
#include "platform/kit.h"
#include "base/wrap_int.h"

namespace {

constexpr char kSaveFileName[] = "SaveData.dat";
constexpr int kSaveBytes = kSaveRecordWords * 4;
// Bound of the random offset that hides the protected fields' check words.
constexpr int kCheckOffsetBound = 0x3FFFFFFF;

const MessageText MsgSaveInvalid = {
    {"セーブデーターが不正か、セーブデータが存在しません。\nデータを初期化します。\n[エンターを押してください]",
     "The save data is damaged or missing.\nStarting with fresh data.\n[Press Enter]"},
    {"セーブデータエラー", "Save data error"}, MessageIconError};
const MessageText MsgSaveVersion = {
    {"セーブデータのバージョンが合いません。セーブデータを削除して起動してください。\nゲームを終了します。\n[エンターを押してください]",
     "The save data is from another version. Delete it and start the game again.\nThe game will "
     "now close.\n[Press Enter]"},
    {"セーブデータバージョン", "Save data version"}, MessageIconError};
const MessageText MsgSaved = {
    {"セーブデータを正常に書き込みました。\n[エンターを押してください]",
     "Your progress has been saved.\n[Press Enter]"},
    {"セーブ", "Save"}, MessageIconInformation};
const MessageText MsgSaveFailed = {
    {"セーブデータを書き込めませんでした。\n以前のセーブデータはそのまま残っています。\n[エンターを押してください]",
     "The save data could not be written.\nYour previous save is still there.\n[Press Enter]"},
    {"セーブエラー", "Save error"}, MessageIconError};

}  // namespace

const char* SavedCaption() { return MsgSaved.caption.Pick(); }

namespace {

bool CheckWordsMatch() {
  const SaveRecordLayout& s = SaveRecord;
  return WrapSub(s.ExperienceCheck, s.CheckOffset) == s.Experience &&
         WrapSub(s.LevelCheck, s.CheckOffset) == s.Level &&
         WrapSub(s.BallStockCheck, s.CheckOffset) == s.BallStock &&
         WrapSub(s.QuestsOpenCheck, s.CheckOffset) == s.QuestsOpen;
}

// Nothing at all under the save's name: a first start, not a damaged save. A dangling link or
// anything else that is there but cannot be opened still counts as damaged.
bool NoSaveFileYet(const char* path = kSaveFileName) {
  struct stat st;
  return lstat(path, &st) != 0 && errno == ENOENT;
}

constexpr BilingualText kKeptElsewhereCaption = {"セーブデータの保存先", "Where your progress is kept"};
constexpr BilingualText kKeptElsewhere[] = {
    {"このフォルダーには書き込めません。\n", "This folder cannot be written:\n"},
    {"\nそのため、進行状況は次のフォルダーに保存します。\n",
     "\nSo your progress will be kept in this folder instead:\n"},
    {"\n書き込めないフォルダーにあったセーブデータから始めます（元のファイルはそのまま残ります）。",
     "\nThe game starts from the save found in the folder that cannot be written (that file stays "
     "as it is)."},
    {"\n[エンターを押してください]", "\n[Press Enter]"}};

// A portable folder that cannot be written sent the player's files to the installed player's
// folder. Until a save is made there, the player is told so at each start, and the save left in
// the portable folder (the player's progress) is where the game starts from. Returns the path of
// the save to read.
std::string SaveToStartFrom() {
  const std::string unwritable = UnwritableGameFolder();
  if (unwritable.empty() || !NoSaveFileYet()) return kSaveFileName;
  const std::string left = unwritable + "/" + kSaveFileName;
  const bool found = !NoSaveFileYet(left.c_str());
  std::string text = kKeptElsewhere[0].Pick() + unwritable + kKeptElsewhere[1].Pick() + PlayerFolder();
  if (found) text += kKeptElsewhere[2].Pick();
  text += kKeptElsewhere[3].Pick();
  ShowMessageBox(Utf8ToCp932(text.c_str()).c_str(), Utf8ToCp932(kKeptElsewhereCaption.Pick()).c_str(),
                 MessageIconInformation);
  return found ? left : kSaveFileName;
}

}  // namespace

bool SaveBytesPassChecks(const uint8_t* bytes, size_t count) {
  if (count < static_cast<size_t>(kSaveBytes)) return false;
  const auto word = [bytes](size_t offset) { return ReadLe32(bytes + offset); };
  using S = SaveRecordLayout;
  const int32_t offset = word(offsetof(S, CheckOffset));
  return word(offsetof(S, SaveVersion)) == 0 &&
         WrapSub(word(offsetof(S, ExperienceCheck)), offset) == word(offsetof(S, Experience)) &&
         WrapSub(word(offsetof(S, LevelCheck)), offset) == word(offsetof(S, Level)) &&
         WrapSub(word(offsetof(S, BallStockCheck)), offset) == word(offsetof(S, BallStock)) &&
         WrapSub(word(offsetof(S, QuestsOpenCheck)), offset) == word(offsetof(S, QuestsOpen));
}

void LoadSaveBytes(const uint8_t* bytes, size_t count) {
  SaveRecordFromBytes(bytes, count);
  if (SaveRecord.SaveVersion != 0) {
    ShowMessageText(MsgSaveVersion);
    SaveRecord.SaveVersion = kSaveVersionEndRequest;
  }
  // A file too short to hold the check words fails the check whatever the record holds.
  if (count >= static_cast<size_t>(kSaveBytes) && CheckWordsMatch()) return;
  ShowMessageText(MsgSaveInvalid);
  SaveRecord.Initialised = 0;
  ApplySaveDefaults();
}

void LoadSaveFile() {
  const std::string path = SaveToStartFrom();
  uint8_t bytes[kSaveBytes];
  size_t count = 0;
  if (!ReadRegularFileStart(path.c_str(), bytes, sizeof bytes, count)) {
    if (!NoSaveFileYet(path.c_str())) ShowMessageText(MsgSaveInvalid);
    ApplySaveDefaults();
    return;
  }
  LoadSaveBytes(bytes, count);
}

void WriteSaveFile() {
  SaveRecordLayout& s = SaveRecord;
  int32_t r = RandInt(kCheckOffsetBound);
  s.CheckOffset = -r;
  s.ExperienceCheck = WrapSub(s.Experience, r);
  s.LevelCheck = WrapSub(s.Level, r);
  s.BallStockCheck = WrapSub(s.BallStock, r);
  s.QuestsOpenCheck = WrapSub(s.QuestsOpen, r);

  uint8_t bytes[kSaveBytes];
  SaveRecordToBytes(bytes);
  if (!ReplaceFile(kSaveFileName, bytes, sizeof bytes)) {
    ShowMessageText(MsgSaveFailed);
    return;
  }
  ShowMessageText(MsgSaved);
}

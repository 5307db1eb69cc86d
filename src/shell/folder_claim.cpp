// One copy of the game on a player's folder. Two copies saving into one folder would each write
// the progress of their own run over the other's, so the second one to start says so and ends
// (docs/robustness.md): the player goes on in the first, and loses nothing.
#include <string>

#include "language/cp932.h"
#include "language/language.h"
#include "platform/game_folders.h"
#include "platform/kit.h"
#include "shell/game_main.h"

namespace {

constexpr BilingualText kSecondCopyCaption = {"ミルバーネは起動中です", "Mirubane is already running"};
constexpr BilingualText kSecondCopyFirst = {
    "ミルバーネは、このフォルダーですでに動いています。\n",
    "Mirubane is already running with this folder:\n"};
constexpr BilingualText kSecondCopyLast = {
    "\n同じフォルダーで二つ同時に遊ぶと、セーブデータが互いに上書きされてしまいます。\n"
    "先に起動したほうで遊んでください。\nゲームを終了します。\n[エンターを押してください]",
    "\nTwo copies playing on one folder would write their progress over each other's.\n"
    "Please go on in the one that is open.\nThis copy will now close.\n[Press Enter]"};

}  // namespace

bool ClaimPlayerFolder() {
  if (LockPlayerFolder() != FolderLock::Taken) return true;
  const std::string text = kSecondCopyFirst.Pick() + std::string(PlayerFolder()) + kSecondCopyLast.Pick();
  ShowMessageBox(Utf8ToCp932(text.c_str()).c_str(), Utf8ToCp932(kSecondCopyCaption.Pick()).c_str(),
                 MessageIconError);
  return false;
}

// Where the game reads its data (image or image.pack, and System) and where it keeps the
// player's files (SaveData.dat, stage files and screenshots by default, and whatever else the
// player makes). The programs decide once at start-up, before the save file is read; the game asks
// through the kit (PlayerFolder, DataFolder, DataFilePath). docs/install.md tells the rule.
#pragma once

#include <functional>
#include <string>

enum class FolderMode {
  Portable,   // one writable folder holds the data and the player's files (build/game)
  Installed,  // the data read where it was installed; the player's files in the XDG data folder
  Forced,     // --data DIR: that folder for everything, as in Portable
};

// What the rule looks at, gathered from the machine by SetUpGameFolders (tests fill it in).
struct FolderFacts {
  std::string forcedFolder;   // --data DIR; empty when not given
  std::string startFolder;    // the current directory at start-up; empty when unknown
  std::string programFolder;  // the running program's folder; empty when unknown
  std::string xdgDataHome;    // $XDG_DATA_HOME as given (empty, relative or absolute)
  std::string home;           // the player's home folder; empty when unknown
  std::function<bool(const std::string&)> holdsData;  // System/, and image/ or image.pack
  std::function<bool(const std::string&)> writable;
};

struct FolderChoice {
  FolderMode mode = FolderMode::Portable;
  std::string dataFolder;
  std::string playerFolder;  // empty: installed, but no home folder to keep the player's files in
  // Installed only because of it: the first of the start-up folder and the program's folder that
  // holds the data but cannot be written (a read-only copy of a portable game, another user's
  // folder), whose save the player would look for there. Empty otherwise.
  std::string unwritableFolder;
};

// The rule: --data wins; else the first of the start-up folder and the program's folder that
// holds the data and is writable is used for everything; else the data is read from the first of
// those two and the installed data folder (beside the program's) that holds it, and the player's
// files go to $XDG_DATA_HOME/mirubane (an absolute XDG_DATA_HOME only) or ~/.local/share/mirubane.
// When no folder holds the data, the start-up folder is used for everything, as a portable folder.
FolderChoice ChooseGameFolders(const FolderFacts& facts);

// The installed data folder of a program in `programFolder` (prefix/bin -> prefix/share/mirubane).
std::string InstalledDataFolder(const std::string& programFolder);

// Lifetime: the whole run. SetUpGameFolders fills it once before the game starts; programs that
// never call it (the tests) keep the defaults, which mean the current directory for both folders.
// `Folders = GameFolderState{};` puts it back.
struct GameFolderState {
  FolderMode Mode = FolderMode::Portable;
  std::string DataFolder;    // absolute; empty = the current directory
  std::string PlayerFolder;  // absolute; empty = the current directory
  std::string UnwritableFolder;  // absolute: FolderChoice::unwritableFolder; empty = none
};
extern GameFolderState Folders;

// Gathers the facts, applies the rule, creates the player's folder when it is new and makes it the
// current directory. False with a message when the forced folder cannot be entered, there is no
// home folder, or the player's folder cannot be made.
bool SetUpGameFolders(const std::string& forcedFolder, std::string& error);

// Creates the folder `path` (absolute) and its missing parents with mode 0700, as the XDG base
// directory rules ask; folders that exist keep their mode. False with a message when a part is not
// a folder or cannot be made.
bool MakePlayerFolder(const std::string& path, std::string& error);

const char* FolderModeName(FolderMode mode);  // "portable", "installed", "forced"

// One copy of the game at a time on a player's folder: the lock file "mirubane.lock" in it, held
// with flock(2) from LockPlayerFolder to the end of the process (the descriptor is closed on exec,
// so the dialog programs never hold it). The file stays; only the lock on it counts.
constexpr char kFolderLockName[] = "mirubane.lock";
enum class FolderLock {
  Held,     // this process holds the lock (taking it again is a no-op)
  Taken,    // another process holds it: another copy of the game plays on this folder
  NoLock,   // no lock file could be made or opened (a folder that cannot be written): none held
};
// Takes the lock of the player's folder, the current directory. Never waits.
FolderLock LockPlayerFolder();
// Lets it go (the tests; a process ending lets it go by itself).
void UnlockPlayerFolder();

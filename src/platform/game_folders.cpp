/*
 * Chooses where the game reads its data and where the player's files go, then makes the player's
 * folder the current directory. SetUpGameFolders gathers the machine's facts into FolderFacts,
 * lets ChooseGameFolders decide, creates the player's folder for an installed game and records the
 * result in Folders. ChooseGameFolders gets its folder checks as function values, so its choice
 * depends only on the facts it is given. The accessors read Folders and give "." while a folder is
 * empty.
 */
#include "platform/game_folders.h"

#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kit.h"

GameFolderState Folders;

namespace {

// The installed data folder as seen from the installed programs' folder: prefix/bin and
// prefix/share/mirubane, the destinations of cmake/Install.cmake.
constexpr char kDataFromProgram[] = "../share/mirubane";

constexpr char kPlayerFolderName[] = "mirubane";

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// A lone "/" is kept, so the root is never emptied; "/home/a//" becomes "/home/a".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string PlayerFolderOf(const FolderFacts& facts) {
  // XDG base directories: a relative XDG_DATA_HOME is invalid and ignored.
  if (IsAbsolute(facts.xdgDataHome))
    return WithoutTrailingSlashes(facts.xdgDataHome) + "/" + kPlayerFolderName;
  if (IsAbsolute(facts.home))
    return WithoutTrailingSlashes(facts.home) + "/.local/share/" + kPlayerFolderName;
  // With neither value absolute the result is empty, which SetUpGameFolders reports as an error
  // for an installed game.
  return "";
}

bool StatIs(const std::string& path, mode_t type) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

bool HoldsGameData(const std::string& folder) {
  return StatIs(folder + "/System", S_IFDIR) &&
         (StatIs(folder + "/image", S_IFDIR) || StatIs(folder + "/image.pack", S_IFREG));
}

bool IsWritableFolder(const std::string& folder) {
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  // readlink does not end the text with a zero, hence one byte kept back and the length taken from
  // n; a program at the root gives "/".
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  std::string path(buffer, size_t(n));
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  passwd entry;
  passwd* found = nullptr;
  // The fixed buffer makes the lookup fail on an entry that does not fit, which then gives an
  // empty home.
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/')
    return found->pw_dir;
  return "";
}

std::string Canonical(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? buffer : path;
}

FolderFacts MachineFacts(const std::string& forcedFolder) {
  FolderFacts facts;
  facts.forcedFolder = forcedFolder;
  facts.startFolder = CurrentFolder();
  facts.programFolder = ProgramFolder();
  const char* xdg = std::getenv("XDG_DATA_HOME");
  facts.xdgDataHome = xdg ? xdg : "";
  facts.home = HomeFolder();
  facts.holdsData = HoldsGameData;
  facts.writable = IsWritableFolder;
  return facts;
}

}  // namespace

std::string InstalledDataFolder(const std::string& programFolder) {
  return WithoutTrailingSlashes(programFolder) + "/" + kDataFromProgram;
}

FolderChoice ChooseGameFolders(const FolderFacts& facts) {
  // A forced folder is both the data and the player's folder, with no check that it holds the
  // data.
  if (!facts.forcedFolder.empty())
    return {FolderMode::Forced, facts.forcedFolder, facts.forcedFolder, ""};
  std::vector<std::string> own;
  for (const std::string& folder : {facts.startFolder, facts.programFolder})
    if (!folder.empty()) own.push_back(folder);
  // The start folder is tried before the program's folder; the first one that holds the data and
  // can be written makes the game portable.
  for (const std::string& folder : own)
    if (facts.holdsData(folder) && facts.writable(folder))
      return {FolderMode::Portable, folder, folder, ""};
  std::vector<std::string> readable = own;
  if (!facts.programFolder.empty()) readable.push_back(InstalledDataFolder(facts.programFolder));
  for (const std::string& folder : readable) {
    if (!facts.holdsData(folder)) continue;
    FolderChoice installed = {FolderMode::Installed, folder, PlayerFolderOf(facts), ""};
    // Example: started in /opt/game, which holds the data but cannot be written, the data is read
    // there, the player's files go under XDG_DATA_HOME or ~/.local/share, and /opt/game is noted
    // as unwritable.
    for (const std::string& mine : own)
      if (facts.holdsData(mine)) {  // it would have been portable: it cannot be written
        installed.unwritableFolder = mine;
        break;
      }
    return installed;
  }
  // With the data found nowhere, the start folder is still used as a portable folder.
  return {FolderMode::Portable, facts.startFolder, facts.startFolder, ""};
}

bool MakePlayerFolder(const std::string& path, std::string& error) {
  if (!IsAbsolute(path)) {
    error = "the player's folder \"" + path + "\" is not an absolute path";
    return false;
  }
  // Each prefix ending before a '/' or at the end is made in turn from the top down; "/a/b/" tries
  // "/a" then "/a/b", skipping the empty part after the last slash.
  for (size_t end = 1; end <= path.size(); ++end) {
    if (end < path.size() && path[end] != '/') continue;
    if (path[end - 1] == '/') continue;  // a doubled or trailing separator
    const std::string part = path.substr(0, end);
    if (StatIs(part, S_IFDIR)) continue;
    // A folder that appears between the stat and the mkdir still counts as made.
    if (mkdir(part.c_str(), 0700) != 0 && !(errno == EEXIST && StatIs(part, S_IFDIR))) {
      error = "cannot create the folder \"" + part + "\": " +
              (errno == EEXIST ? std::string("a file of that name is in the way")
                               : std::string(std::strerror(errno)));
      return false;
    }
  }
  return true;
}

bool SetUpGameFolders(const std::string& forcedFolder, std::string& error) {
  Folders = GameFolderState{};
  const FolderChoice choice = ChooseGameFolders(MachineFacts(forcedFolder));
  if (choice.mode == FolderMode::Installed) {
    if (choice.playerFolder.empty()) {
      error = "no home folder to keep the player's files in: set HOME or XDG_DATA_HOME, or start "
              "with --data DIR";
      return false;
    }
    if (!MakePlayerFolder(choice.playerFolder, error)) return false;
  }
  // Forced and portable folders are entered too, so a missing one fails here; an empty folder
  // (start folder unknown) is not entered.
  if (!choice.playerFolder.empty() && chdir(choice.playerFolder.c_str()) != 0) {
    error = "cannot enter the folder \"" + choice.playerFolder + "\": " + std::strerror(errno);
    return false;
  }
  Folders.Mode = choice.mode;
  // Read back with getcwd, so it is absolute even for a folder forced with a relative path; a
  // portable or forced game's data folder is the same.
  Folders.PlayerFolder = CurrentFolder();
  Folders.DataFolder =
      choice.mode == FolderMode::Installed ? Canonical(choice.dataFolder) : Folders.PlayerFolder;
  if (!choice.unwritableFolder.empty()) Folders.UnwritableFolder = Canonical(choice.unwritableFolder);
  return true;
}

const char* FolderModeName(FolderMode mode) {
  switch (mode) {
    case FolderMode::Installed: return "installed";
    case FolderMode::Forced: return "forced";
    case FolderMode::Portable: break;
  }
  return "portable";
}

const char* PlayerFolder() {
  return Folders.PlayerFolder.empty() ? "." : Folders.PlayerFolder.c_str();
}

const char* DataFolder() { return Folders.DataFolder.empty() ? "." : Folders.DataFolder.c_str(); }

const char* UnwritableGameFolder() { return Folders.UnwritableFolder.c_str(); }

bool DataFilePath(const char* relative, char* out, size_t size) {
  if (!relative || !out || size == 0) return false;
  const int written = Folders.DataFolder.empty()
                          ? std::snprintf(out, size, "%s", relative)
                          : std::snprintf(out, size, "%s/%s", Folders.DataFolder.c_str(), relative);
  // A path that would not fit in size bytes gives false; snprintf has still written a cut,
  // terminated prefix into out.
  return written >= 0 && size_t(written) < size;
}

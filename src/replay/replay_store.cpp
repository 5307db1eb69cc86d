/*
 * Finds where replays are stored in the replays folder and keeps them there. KeepReplay makes the
 * folder if needed and moves the new play to the front of the numbered recent list. For a clear,
 * it also overwrites the stage's best file, but only when the new score beats the score read back
 * from that file. Every path is built from ReplayFolder, and every write goes through
 * WriteReplayFile, which logs its own failures with ReplayLog.
 */
#include "replay/replay_store.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "data/file_replace.h"
#include "base/fnv1a.h"
#include "core/shell_state.h"

namespace {

std::string InFolder(const char* name) { return ReplayFolder() + "/" + name; }

std::string Numbered(const char* prefix, int n) {
  char name[64];
  // With "%02d", n = 3 gives recent-03, while n = 123 still prints all three digits as recent-123.
  std::snprintf(name, sizeof name, "%s-%02d.%s", prefix, n, kReplayExtension);
  return InFolder(name);
}

bool MakeFolder() {
  const std::string folder = ReplayFolder();
  struct stat st;
  // An existing directory is accepted as it is. A plain file with that name falls through to
  // mkdir, which then fails with EEXIST.
  if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  if (mkdir(folder.c_str(), 0777) == 0) return true;
  ReplayLog("cannot make the folder %s: %s", folder.c_str(),
            errno == EEXIST ? "a file has its name" : std::strerror(errno));
  return false;
}

// The score of the kept best, or -1 when there is none that can be read.
int64_t KeptBestScore(const std::string& path) {
  std::vector<uint8_t> bytes;
  ReplayHeader header;
  // A best file that cannot be read or decoded counts as -1, so any clear scoring 0 or more
  // replaces it.
  if (ReadReplayFileBytes(path.c_str(), bytes) != ReplayReadError::None ||
      DecodeReplayHeader(bytes.data(), bytes.size(), header) != ReplayReadError::None)
    return -1;
  return header.score;
}

// The newest play becomes recent-01; the others move one down and the 21st is dropped. The new
// file is written first, so a failed write leaves the list as it was.
void KeepRecent(const std::vector<uint8_t>& file) {
  const std::string incoming = InFolder("recent-new.mrp");
  if (!WriteReplayFile(incoming, file)) return;
  // The renames run from recent-19 → recent-20 down to recent-01 → recent-02, so each file moves
  // before its own name is taken. The first rename replaces the old recent-20. A missing file only
  // makes its rename fail, which is ignored.
  for (int n = kRecentReplays - 1; n >= 1; --n)
    std::rename(RecentReplayPath(n).c_str(), RecentReplayPath(n + 1).c_str());
  if (std::rename(incoming.c_str(), RecentReplayPath(1).c_str()) != 0)
    ReplayLog("cannot keep %s: %s", RecentReplayPath(1).c_str(), std::strerror(errno));
}

}  // namespace

bool WriteReplayFile(const std::string& path, const std::vector<uint8_t>& file) {
  if (ReplaceFile(path.c_str(), file.data(), file.size())) return true;
  ReplayLog("cannot write %s: %s", path.c_str(), std::strerror(errno));
  return false;
}

std::string ReplayFolder() { return "replays"; }

std::string KeptPlayPath(const std::string& folder, uint32_t n) {
  char name[64];
  std::snprintf(name, sizeof name, "/play-%04u.%s", n, kReplayExtension);
  return folder + name;
}

uint32_t NextKeptPlayNumber(const std::string& folder) {
  uint32_t next = 1;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return next;
  while (const dirent* entry = readdir(dir)) {
    unsigned n = 0;
    int end = 0;
    // If ".mrp" does not match, %n never runs and end stays 0, which points at 'p', so the name is
    // refused. "play-0007.mrp.tmp" is refused by its trailing text. Stopping below UINT32_MAX
    // keeps n + 1 from wrapping. For example, play-0003 and play-0010 give 11.
    if (std::sscanf(entry->d_name, "play-%u.mrp%n", &n, &end) == 1 && entry->d_name[end] == '\0' &&
        n >= next && n < UINT32_MAX)
      next = n + 1;
  }
  closedir(dir);
  return next;
}

std::string RecentReplayPath(int n) { return Numbered("recent", n); }

std::string BestReplayPath(int stageIndex, const StageRecordLayout& stage) {
  // Index 7 gives best-stage-08 and index 503 gives best-quest-04. A stage-file play is named by
  // an FNV-1a over its whole record, so different records usually get different names.
  if (stageIndex >= 0 && stageIndex <= 49) return Numbered("best-stage", stageIndex + 1);
  if (stageIndex >= 500 && stageIndex <= 549) return Numbered("best-quest", stageIndex - 499);
  if (stageIndex != kStageFileIndex) return "";
  char name[64];
  std::snprintf(name, sizeof name, "best-file-%08x.%s", Fnv1a(&stage, sizeof stage),
                kReplayExtension);
  return InFolder(name);
}

void KeepReplay(const std::vector<uint8_t>& file, const ReplayHeader& header,
                const StageRecordLayout& stage) {
  if (!MakeFolder()) return;
  KeepRecent(file);
  // Every play enters the recent list, but only a cleared play can become a best.
  if (header.result != ReplayCleared) return;
  const std::string best = BestReplayPath(header.stageIndex, stage);
  // The strict > keeps the existing best on a tie.
  if (!best.empty() && header.score > KeptBestScore(best)) WriteReplayFile(best, file);
}

void ReplayLog(const char* format, ...) {
  std::fputs("mirubane: replay: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

#include "data/archive_pool.h"

#include <utility>

namespace {

// Lifetime: the whole run; ArchivePoolCloseAll empties it.
struct ArchivePool {
  Archive archives[kMaxOpenArchives];
  std::string paths[kMaxOpenArchives];
  int refs[kMaxOpenArchives] = {};
};

ArchivePool g_pool;

bool SlotOpen(int slot) { return ArchiveIsOpen(g_pool.archives[slot]); }

// A slot for one more archive: a free one, else one whose archive holds no reference (closed
// now). -1 when every slot holds a referenced archive.
int RoomForArchive() {
  for (int i = 0; i < kMaxOpenArchives; ++i)
    if (!SlotOpen(i)) return i;
  for (int i = 0; i < kMaxOpenArchives; ++i) {
    if (g_pool.refs[i] == 0) {
      ArchiveClose(g_pool.archives[i]);
      g_pool.paths[i].clear();
      return i;
    }
  }
  return -1;
}

}  // namespace

int ArchivePoolOpen(const std::string& path) {
  for (int i = 0; i < kMaxOpenArchives; ++i)
    if (SlotOpen(i) && g_pool.paths[i] == path) return i;
  Archive candidate;
  if (!ArchiveOpenFile(candidate, path.c_str())) return -1;
  int slot = RoomForArchive();
  if (slot < 0) return -1;
  g_pool.archives[slot] = std::move(candidate);
  g_pool.paths[slot] = path;
  g_pool.refs[slot] = 0;
  return slot;
}

void ArchivePoolRetain(int slot) { ++g_pool.refs[slot]; }

void ArchivePoolRelease(int slot) {
  if (g_pool.refs[slot] > 0) --g_pool.refs[slot];
}

const Archive& ArchivePoolArchive(int slot) { return g_pool.archives[slot]; }

int ArchivePoolOpenCount() {
  int count = 0;
  for (int i = 0; i < kMaxOpenArchives; ++i) count += SlotOpen(i) ? 1 : 0;
  return count;
}

void ArchivePoolCloseAll() {
  for (int i = 0; i < kMaxOpenArchives; ++i) {
    ArchiveClose(g_pool.archives[i]);
    g_pool.paths[i].clear();
    g_pool.refs[i] = 0;
  }
}

#include "runner/allocation_watch.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/host.h"
#include "play/play_state.h"
#include "runner/heap_count.h"
#include "shell/shell_state.h"

namespace {

constexpr size_t kPassesListed = 20;

struct PassCount {
  int pass;
  uint64_t allocations;
};

// Lifetime: the run.
struct AllocationWatchState {
  bool started = false;
  uint64_t countAtPassStart = 0;
  bool passStartedInPlay = false;
  bool previousPassWasPlay = false;
  int playPasses = 0, firstPlayPasses = 0, laterPassesAllocating = 0;
  uint64_t laterAllocations = 0;
  std::vector<PassCount> firstAllocating, allocating;  // the first few of each
};
AllocationWatchState gWatch;

bool InRunningPlay() {
  return Shell.Scene == ScenePlay && Shell.FadeState == 0 && Play.PlayPhase == PhaseRunning;
}

void Note(std::vector<PassCount>& list, int pass, uint64_t allocations) {
  if (list.size() < kPassesListed) list.push_back({pass, allocations});
}

std::string List(const std::vector<PassCount>& list) {
  std::string out = "[";
  for (const PassCount& p : list) {
    char item[64];
    std::snprintf(item, sizeof item, "%s[%d, %llu]", out.size() > 1 ? ", " : "", p.pass,
                  static_cast<unsigned long long>(p.allocations));
    out += item;
  }
  return out + "]";
}

}  // namespace

void StartAllocationWatch() {
  gWatch = AllocationWatchState{};
  gWatch.firstAllocating.reserve(kPassesListed);
  gWatch.allocating.reserve(kPassesListed);
  gWatch.started = true;
  StartHeapCount();
  gWatch.countAtPassStart = HeapAllocations();
}

void AllocationWatchPass() {
  if (!gWatch.started) return;
  const uint64_t now = HeapAllocations();
  const uint64_t made = now - gWatch.countAtPassStart;
  const bool playNow = InRunningPlay();
  const int endedPass = HostFrameIndex() - 1;
  if (gWatch.passStartedInPlay && playNow && endedPass >= 0) {
    ++gWatch.playPasses;
    if (!gWatch.previousPassWasPlay) {
      ++gWatch.firstPlayPasses;
      if (made) Note(gWatch.firstAllocating, endedPass, made);
    } else if (made) {
      ++gWatch.laterPassesAllocating;
      gWatch.laterAllocations += made;
      Note(gWatch.allocating, endedPass, made);
    }
    gWatch.previousPassWasPlay = true;
  } else {
    gWatch.previousPassWasPlay = false;
  }
  gWatch.passStartedInPlay = playNow;
  gWatch.countAtPassStart = HeapAllocations();
}

std::string AllocationReport() {
  char head[256];
  std::snprintf(head, sizeof head,
                "{\"playPasses\": %d, \"firstPlayPasses\": %d, \"laterPassesAllocating\": %d, "
                "\"laterAllocations\": %llu, ",
                gWatch.playPasses, gWatch.firstPlayPasses, gWatch.laterPassesAllocating,
                static_cast<unsigned long long>(gWatch.laterAllocations));
  return head + std::string("\"firstAllocating\": ") + List(gWatch.firstAllocating) +
         ", \"allocating\": " + List(gWatch.allocating) + "}";
}

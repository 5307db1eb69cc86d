/*
 * Times each main-loop pass in the main thread's CPU time: every call closes the pass that just
 * ended by writing its frame index, the scene it started in and its microseconds, then starts
 * timing the next.
 */
#include "runner/pass_times.h"

#include <time.h>

#include <cstdint>

#include "platform/host.h"
#include "core/shell_state.h"

namespace {

// Lifetime: the run.
struct PassTimesState {
  std::FILE* out = nullptr;
  int64_t passStartNs = -1;
  int scene = 0;
};
PassTimesState gTimes;

int64_t ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

}  // namespace

void StartPassTimes(std::FILE* out) { gTimes = PassTimesState{out}; }

void PassTimesPass() {
  if (!gTimes.out) return;
  const int64_t now = ThreadCpuNs();
  // On the first call no pass has been started (the start is still -1), so nothing is written.
  if (gTimes.passStartNs >= 0)
    std::fprintf(gTimes.out, "%d %d %lld\n", HostFrameIndex() - 1, gTimes.scene,
                 static_cast<long long>((now - gTimes.passStartNs) / 1000));
  // Taken at the pass's start, so a line names the scene the pass began in even if the pass
  // changed it.
  gTimes.scene = Shell.Scene;
  // The line just written is not the next pass's work.
  gTimes.passStartNs = ThreadCpuNs();
}

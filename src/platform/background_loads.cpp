#include "platform/background_loads.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Loads run on up to this many workers, one per core (the main thread's passes are light while
// the loads run).
constexpr unsigned kMostWorkers = 4;

// Lifetime: from the first queued job to BackgroundLoadsReset (at PlatformShutdown).
struct LoadQueue {
  std::mutex mutex;
  std::condition_variable workAvailable, jobDone;
  std::deque<std::unique_ptr<LoadJob>> jobs;  // every job since the last reset, in order
  size_t next = 0;                            // the first job no worker has taken
  size_t finished = 0;                        // jobs run to the end
  bool stop = false;
  std::vector<std::thread> workers;
};
LoadQueue gQueue;

void RunJobs() {
  std::unique_lock<std::mutex> lock(gQueue.mutex);
  for (;;) {
    gQueue.workAvailable.wait(lock, [] { return gQueue.stop || gQueue.next < gQueue.jobs.size(); });
    if (gQueue.stop) {
      // SDL keeps a thread's error text (a refused sound sets one) in thread-local storage that it
      // frees itself only for threads it started.
      SDL_TLSCleanup();
      return;
    }
    LoadJob* job = gQueue.jobs[gQueue.next++].get();
    lock.unlock();
    job->Run();
    job->MarkDone();
    lock.lock();
    ++gQueue.finished;
    gQueue.jobDone.notify_all();
  }
}

unsigned WorkerCount() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
}

}  // namespace

void BackgroundLoadsQueue(LoadJob* job) {
  std::lock_guard<std::mutex> lock(gQueue.mutex);
  gQueue.jobs.emplace_back(job);
  if (gQueue.workers.empty())
    for (unsigned i = 0; i < WorkerCount(); ++i) gQueue.workers.emplace_back(RunJobs);
  gQueue.workAvailable.notify_one();
}

void BackgroundLoadsWait(const LoadJob* job) {
  if (job->Done()) return;
  std::unique_lock<std::mutex> lock(gQueue.mutex);
  gQueue.jobDone.wait(lock, [job] { return job->Done() || gQueue.stop; });
}

void BackgroundLoadsWaitAll() {
  std::unique_lock<std::mutex> lock(gQueue.mutex);
  gQueue.jobDone.wait(lock, [] { return gQueue.finished >= gQueue.jobs.size() || gQueue.stop; });
}

void BackgroundLoadsReset() {
  {
    std::lock_guard<std::mutex> lock(gQueue.mutex);
    gQueue.stop = true;
  }
  gQueue.workAvailable.notify_all();
  gQueue.jobDone.notify_all();
  for (std::thread& worker : gQueue.workers) worker.join();
  std::lock_guard<std::mutex> lock(gQueue.mutex);
  gQueue.workers.clear();
  gQueue.jobs.clear();
  gQueue.next = 0;
  gQueue.finished = 0;
  gQueue.stop = false;
}

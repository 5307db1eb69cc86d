#include "platform/background_loads.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Lifetime: from the first queued job to BackgroundLoadsReset (at PlatformShutdown).
struct LoadQueue {
  std::mutex mutex;
  std::condition_variable workAvailable, jobDone;
  std::deque<std::unique_ptr<LoadJob>> jobs;  // every job since the last reset, in order
  size_t next = 0;                            // the first job not run yet
  bool stop = false;
  std::thread worker;
};
LoadQueue gQueue;

void RunJobs() {
  std::unique_lock<std::mutex> lock(gQueue.mutex);
  for (;;) {
    gQueue.workAvailable.wait(lock, [] { return gQueue.stop || gQueue.next < gQueue.jobs.size(); });
    if (gQueue.stop) return;
    LoadJob* job = gQueue.jobs[gQueue.next].get();
    lock.unlock();
    job->Run();
    job->MarkDone();
    lock.lock();
    ++gQueue.next;
    gQueue.jobDone.notify_all();
  }
}

}  // namespace

void BackgroundLoadsQueue(LoadJob* job) {
  std::lock_guard<std::mutex> lock(gQueue.mutex);
  gQueue.jobs.emplace_back(job);
  if (!gQueue.worker.joinable()) gQueue.worker = std::thread(RunJobs);
  gQueue.workAvailable.notify_one();
}

void BackgroundLoadsWait(const LoadJob* job) {
  if (job->Done()) return;
  std::unique_lock<std::mutex> lock(gQueue.mutex);
  gQueue.jobDone.wait(lock, [job] { return job->Done() || gQueue.stop; });
}

void BackgroundLoadsWaitAll() {
  std::unique_lock<std::mutex> lock(gQueue.mutex);
  gQueue.jobDone.wait(lock, [] { return gQueue.next >= gQueue.jobs.size() || gQueue.stop; });
}

bool BackgroundLoadsPending() {
  std::lock_guard<std::mutex> lock(gQueue.mutex);
  return gQueue.next < gQueue.jobs.size();
}

void BackgroundLoadsReset() {
  {
    std::lock_guard<std::mutex> lock(gQueue.mutex);
    gQueue.stop = true;
  }
  gQueue.workAvailable.notify_all();
  gQueue.jobDone.notify_all();
  if (gQueue.worker.joinable()) gQueue.worker.join();
  std::lock_guard<std::mutex> lock(gQueue.mutex);
  gQueue.jobs.clear();
  gQueue.next = 0;
  gQueue.stop = false;
}

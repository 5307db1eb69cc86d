// Loads that finish on worker threads while the game runs (AssetLoadsInBackground, kit.h). The
// kit queues a job for each picture or sound asked for in background mode; the workers, one per
// core, take them in the order they were queued. A job works only on its own data and on the
// file layer, never on the kit's tables: the main thread takes its result when the handle is
// first used (waiting if it must) or when every load is awaited. Internal to src/platform.
#pragma once

#include <atomic>

class LoadJob {
 public:
  virtual ~LoadJob() = default;
  // Runs on the worker thread; the worker marks the job done after it.
  virtual void Run() = 0;
  bool Done() const { return done_.load(std::memory_order_acquire); }
  void MarkDone() { done_.store(true, std::memory_order_release); }

 private:
  std::atomic<bool> done_{false};
};

// Queues `job` (owned by the queue until BackgroundLoadsReset) and starts the workers if they are
// not running yet.
void BackgroundLoadsQueue(LoadJob* job);
// Blocks until `job` has run.
void BackgroundLoadsWait(const LoadJob* job);
// Blocks until every queued job has run.
void BackgroundLoadsWaitAll();
// Stops the workers after the jobs they are running (the rest are dropped) and frees every job.
void BackgroundLoadsReset();

#pragma once
// Where task continuations run: the worker pool of the services runtime, or the main thread
// through its dispatcher. Every task of one runtime shares one Executors.

#include <memory>

#include "services/task/MainThreadDispatcher.h"
#include "services/task/WorkerPool.h"

namespace services {

class Executors {
 public:
  explicit Executors(int workerThreads) : workers_(workerThreads) {}

  WorkerPool& Workers() { return workers_; }
  MainThreadDispatcher& MainThread() { return mainThread_; }
  // Finishes queued work and joins the workers (later posts to the pool run inline), then
  // cancels the main-thread continuations that no frame will drain: nothing queued for the main
  // thread runs after this, so no continuation sees a world or a store that is going away.
  void Shutdown() {
    workers_.Shutdown();
    mainThread_.Close();
  }

 private:
  WorkerPool workers_;
  MainThreadDispatcher mainThread_;
};

using ExecutorsPtr = std::shared_ptr<Executors>;

}  // namespace services

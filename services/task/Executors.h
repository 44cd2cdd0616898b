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
  // Finishes queued work and joins the workers; later posts to the pool run inline.
  void Shutdown() { workers_.Shutdown(); }

 private:
  WorkerPool workers_;
  MainThreadDispatcher mainThread_;
};

using ExecutorsPtr = std::shared_ptr<Executors>;

}  // namespace services

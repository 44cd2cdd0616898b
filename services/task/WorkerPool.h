#pragma once
// A small fixed pool of worker threads that runs requests and worker-thread continuations off
// the main thread. Jobs run in the order posted, several at once.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class WorkerPool {
 public:
  using Job = std::function<void()>;

  explicit WorkerPool(int threads);
  ~WorkerPool();  // Shutdown()
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a job. After Shutdown the job runs at once on the caller's thread, so that nothing
  // posted late (a continuation of a request that finished during shut-down) is lost.
  void Post(Job job);

  // Runs every queued job (and whatever those post), then joins the threads. Idempotent; must
  // not be called from a worker.
  void Shutdown();

  // True on one of this pool's threads.
  bool IsWorkerThread() const;
  int ThreadCount() const { return static_cast<int>(threads_.size()); }

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  bool joined_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace services

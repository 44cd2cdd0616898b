/*
 * Feeds one locked queue to a fixed set of threads, which take jobs from the front and run them
 * outside the lock. Stopping has two stages: stopping_ lets the workers drain the queue and leave,
 * and joined_ then turns Post into a direct call.
 */
#include "services/task/WorkerPool.h"

#include <algorithm>

#include "engine/core/Guard.h"

namespace services {

WorkerPool::WorkerPool(int threads) {
  threads = std::max(1, threads);
  threads_.reserve(static_cast<size_t>(threads));
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() { Shutdown(); }

void WorkerPool::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    // Tests joined_ and not stopping_, so a job posted by a running job during the drain still
    // reaches a worker.
    if (!joined_) {
      queue_.push_back(std::move(job));
      wake_.notify_one();
      return;
    }
  }
  engine::Guarded(job);
}

void WorkerPool::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (joined_) return;
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined without the lock, which the workers need to take their last jobs.
  for (auto& t : threads_)
    if (t.joinable()) t.join();
  std::deque<Job> late;
  {
    std::lock_guard lock(mutex_);
    joined_ = true;
    late.swap(queue_);  // posted by another thread after the last worker left
  }
  // Run outside the lock, because a job may call Post, which takes the same mutex.
  for (auto& job : late) engine::Guarded(job);
}

bool WorkerPool::IsWorkerThread() const {
  auto self = std::this_thread::get_id();
  return std::any_of(threads_.begin(), threads_.end(), [&](const std::thread& t) { return t.get_id() == self; });
}

void WorkerPool::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping and nothing left
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // A job that throws is logged; the worker goes on.
    engine::Guarded(job);
  }
}

}  // namespace services

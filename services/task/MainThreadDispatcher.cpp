#include "services/task/MainThreadDispatcher.h"

#include "engine/core/Guard.h"

namespace services {

MainThreadDispatcher::MainThreadDispatcher() : mainThread_(std::this_thread::get_id()) {}

void MainThreadDispatcher::Post(Work work) {
  std::unique_lock lock(mutex_);
  if (closed_) {
    lock.unlock();
    work = nullptr;  // released outside the lock: its captures may post or close in turn
    return;
  }
  queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Close() {
  std::vector<Work> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(queue_);
  }
}

size_t MainThreadDispatcher::Drain() {
  {
    std::lock_guard lock(mutex_);
    mainThread_ = std::this_thread::get_id();
    if (draining_ || queue_.empty()) return 0;  // a nested Drain leaves the rest to the outer one
    draining_ = true;
    running_.swap(queue_);
  }
  size_t n = running_.size();
  for (auto& work : running_) engine::Guarded(work);
  running_.clear();
  std::lock_guard lock(mutex_);
  draining_ = false;
  return n;
}

size_t MainThreadDispatcher::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

bool MainThreadDispatcher::IsMainThread() const {
  std::lock_guard lock(mutex_);
  return std::this_thread::get_id() == mainThread_;
}

}  // namespace services

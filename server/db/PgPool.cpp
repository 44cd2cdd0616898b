/*
 * Lends connections from a fixed set of slots, connecting or reconnecting only when a slot is
 * taken, and outside the lock.
 */
#include "server/db/PgPool.h"

namespace server {

PgPool::PgPool(std::string url, size_t size, std::chrono::milliseconds acquireTimeout)
    : url_(std::move(url)), acquireTimeout_(acquireTimeout), idle_(size) {}

PgPool::Lease PgPool::Acquire() {
  std::unique_ptr<PgConnection> conn;
  {
    std::unique_lock lock(mutex_);
    if (!returned_.wait_for(lock, acquireTimeout_, [this] { return !idle_.empty(); }))
      throw DatabaseUnavailable("every database connection is busy");
    conn = std::move(idle_.back());
    idle_.pop_back();
  }
  try {
    if (!conn || conn->Broken()) conn = std::make_unique<PgConnection>(url_);
  } catch (...) {
    // The slot goes back empty when connecting fails; otherwise each failure would shrink the pool
    // until Acquire only timed out.
    Return(nullptr);
    throw;
  }
  return Lease(*this, std::move(conn));
}

void PgPool::Return(std::unique_ptr<PgConnection> conn) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(conn));
  }
  returned_.notify_one();
}

}  // namespace server

#pragma once
// A fixed number of connections shared by the request threads. A connection that broke (the
// database restarted) is made again by the next request that takes it, so the server carries on
// by itself once the database is back; meanwhile requests fail with DatabaseUnavailable.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "server/db/PgConnection.h"

namespace server {

class PgPool {
 public:
  PgPool(std::string url, size_t size, std::chrono::milliseconds acquireTimeout);

  class Lease {
   public:
    Lease(PgPool& pool, std::unique_ptr<PgConnection> conn) : pool_(&pool), conn_(std::move(conn)) {}
    Lease(Lease&& other) noexcept : pool_(std::exchange(other.pool_, nullptr)), conn_(std::move(other.conn_)) {}
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (pool_) pool_->Return(std::move(conn_));
    }
    PgConnection& operator*() { return *conn_; }
    PgConnection* operator->() { return conn_.get(); }

   private:
    PgPool* pool_;
    std::unique_ptr<PgConnection> conn_;
  };

  // A healthy connection; throws DatabaseUnavailable when none can be had within the timeout or
  // the database cannot be reached.
  Lease Acquire();

 private:
  void Return(std::unique_ptr<PgConnection> conn);

  const std::string url_;
  const std::chrono::milliseconds acquireTimeout_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<PgConnection>> idle_;  // null entries: slots with no connection yet
};

}  // namespace server

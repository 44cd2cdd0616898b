#pragma once
// The embedded backend's one SQLite file, "<dataDir>/backend.db", and its connections. Every
// game process on the machine that uses the same data folder opens the same file: WAL lets
// readers go on while one writer writes, writers wait for each other (in this process at the
// write gate, across processes by the busy timeout), and every change is one transaction.
// A completed write survives the process being killed at once, and a power cut after
// engine::sqlite::WalFlusher::kSyncDelay.

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "services/embedded/ReadSizeHints.h"
#include "services/embedded/Sqlite.h"
#include "engine/sqlite/WalFlusher.h"

namespace services::embedded {

class Store {
 public:
  static constexpr const char* kFileName = "backend.db";

  // Creates the data folder (0700), the file (0600) and the schema when absent, and makes
  // looser modes of existing files private. A damaged file is set aside untouched (see
  // engine::sqlite::MoveStoreAside) with a console error naming both files, and an empty store
  // starts in its place. Throws SqliteError or std::runtime_error when no store can be opened.
  Store(const std::filesystem::path& dataDir, int busyTimeoutMs);
  ~Store();

  const std::filesystem::path& FilePath() const { return file_; }
  // Null when the log could not be synced in the background: every commit then waits for the disk.
  engine::sqlite::WalFlusher* Flusher() { return flusher_.get(); }
  ReadSizeHints& ReadHints() { return readHints_; }

  // A connection for the calling thread, returned to the pool when the lease goes.
  class Lease {
   public:
    Lease(Store& store, std::unique_ptr<Connection> connection) : store_(store), connection_(std::move(connection)) {}
    ~Lease() { store_.Return(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() { return *connection_; }
    Connection* operator->() { return connection_.get(); }

   private:
    Store& store_;
    std::unique_ptr<Connection> connection_;
  };
  Lease Acquire();

 private:
  void Return(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> OpenChecked();
  std::unique_ptr<Connection> Ready(std::unique_ptr<Connection> connection);
  static void CreateSchema(Connection& connection);

  std::filesystem::path file_;
  int busyTimeoutMs_;
  std::unique_ptr<engine::sqlite::WalFlusher> flusher_;
  WriteGate gate_;
  ReadSizeHints readHints_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace services::embedded

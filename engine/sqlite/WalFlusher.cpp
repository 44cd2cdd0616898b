#include "engine/sqlite/WalFlusher.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace engine::sqlite {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + LogSafe(path.string(), 300) + "\""; }

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// 0, or the errno.
int SyncFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

}  // namespace

std::unique_ptr<WalFlusher> WalFlusher::Start(const std::filesystem::path& file, std::string_view owner,
                                              std::string& error) {
  sqlite3* connection = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
  // Reading the schema makes the connection take up the log, which checkpoints act on. Another
  // process may be recovering the log meanwhile; afterwards this connection never waits.
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(connection, 5000);
    rc = sqlite3_exec(connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(connection, 0);
  }
  if (rc != SQLITE_OK) {
    error = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
    sqlite3_close_v2(connection);
    return nullptr;
  }
  sqlite3_extended_result_codes(connection, 1);
  // While this connection is open the log is never deleted, so one descriptor serves throughout.
  const char* log = sqlite3_filename_wal(sqlite3_db_filename(connection, "main"));
  int logFd = ::open(log, O_RDONLY | O_CLOEXEC);
  if (logFd < 0) {
    error = "cannot open its log: " + ErrnoText();
    sqlite3_close_v2(connection);
    return nullptr;
  }
  std::unique_ptr<WalFlusher> flusher;
  try {
    flusher.reset(new WalFlusher(file, owner, connection, logFd));
  } catch (const std::system_error& e) {  // no thread to be had
    error = e.what();
    sqlite3_close_v2(connection);
    ::close(logFd);
  }
  return flusher;
}

WalFlusher::WalFlusher(const std::filesystem::path& file, std::string_view owner, sqlite3* connection, int logFd)
    : file_(file), owner_(owner), connection_(connection), logFd_(logFd) {
  Checkpoint();  // before the thread exists, so it is done when the store opens
  thread_ = std::thread([this] { Run(); });
}

WalFlusher::~WalFlusher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  // The caller's connections are still open, so closing this one never checkpoints; saying so
  // keeps a file about to be set aside untouched whatever the order.
  sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(connection_);
  ::close(logFd_);
}

void WalFlusher::Attach(sqlite3* connection) { sqlite3_wal_hook(connection, OnCommit, this); }

void WalFlusher::Detach(sqlite3* connection) { sqlite3_wal_hook(connection, nullptr, nullptr); }

int WalFlusher::OnCommit(void* flusher, sqlite3* connection, const char*, int logPages) {
  static_cast<WalFlusher*>(flusher)->Committed(logPages);
  if (logPages >= kWriterCheckpointPages)
    sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

void WalFlusher::Committed(int logPages) {
  logPages_.store(logPages, std::memory_order_relaxed);
  const bool wasDirty = dirty_.exchange(true);
  const bool grew = logPages >= kCheckpointPages && !urgent_.exchange(true);
  if (wasDirty && !grew) return;  // the usual case: a round is already under way
  std::lock_guard lock(mutex_);
  if (!wasDirty) dueAt_ = std::chrono::steady_clock::now() + kSyncDelay;
  wake_.notify_one();
}

void WalFlusher::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || dirty_.load(); });
    if (!dirty_.load()) return;  // stopping with nothing unsynced
    wake_.wait_until(lock, dueAt_, [&] { return stopping_ || urgent_.load(); });
    lock.unlock();
    // A commit that saw the flag still set is in the log already, so the sync below covers it;
    // any later one starts the next round.
    dirty_.exchange(false);
    Sync();
    if (logPages_.load(std::memory_order_relaxed) >= kCheckpointPages) Checkpoint();
    lock.lock();
  }
}

void WalFlusher::Sync() {
  int error = ::fdatasync(logFd_) == 0 ? 0 : errno;
  // A new log's name must be on disk too, or its content is not found after a power cut.
  if (error == 0 && !folderSynced_) {
    error = SyncFolder(file_);
    folderSynced_ = error == 0;
  }
  if (error == 0) {
    syncs_.fetch_add(1);
    return;
  }
  errno = error;
  ReportOnce(syncFailed_, owner_ + ": cannot sync the log of " + Quoted(file_) + " to disk (" + ErrnoText() +
                              "); a power cut may take more than the last second of writes");
}

void WalFlusher::Checkpoint() {
  urgent_.store(false);
  int logged = 0;
  int moved = 0;
  int rc = sqlite3_wal_checkpoint_v2(connection_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &moved);
  if (rc == SQLITE_OK && moved == logged) {
    logPages_.store(0, std::memory_order_relaxed);
    RestartLog();
    return;
  }
  int primary = rc & 0xff;
  if (rc == SQLITE_OK || primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return;  // the next round tries again
  ReportOnce(checkpointFailed_, owner_ + ": cannot move the log of " + Quoted(file_) + " into it (" +
                                    LogSafe(sqlite3_errmsg(connection_)) + ")");
}

void WalFlusher::RestartLog() {
  // The first commit into a log that has been moved in full writes a new log header and syncs
  // it. Rewriting the file's user version with its own value is that commit, here instead of on
  // a writer's thread. A busy store means another writer is already doing it.
  if (sqlite3_exec(connection_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  sqlite3_stmt* read = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(connection_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  if (version >= 0) {
    std::string rewrite = "PRAGMA user_version = " + std::to_string(version);
    sqlite3_exec(connection_, rewrite.c_str(), nullptr, nullptr, nullptr);
  }
  if (sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void WalFlusher::ReportOnce(std::atomic<bool>& reported, const std::string& text) {
  if (!reported.exchange(true)) Console::Error(text);
}

}  // namespace engine::sqlite

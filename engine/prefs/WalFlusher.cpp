#include "engine/prefs/WalFlusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/QuotedPath.h"

namespace engine::prefs {
namespace {


}  // namespace

std::unique_ptr<WalFlusher> WalFlusher::Start(const std::filesystem::path& file, std::string& error) {
  sqlite3* connection = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
  // Reading the schema makes the connection take up the log, which checkpoints act on.
  if (rc == SQLITE_OK) rc = sqlite3_exec(connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    error = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
    sqlite3_close_v2(connection);
    return nullptr;
  }
  sqlite3_extended_result_codes(connection, 1);
  const char* log = sqlite3_filename_wal(sqlite3_db_filename(connection, "main"));
  int logFd = open(log, O_RDONLY | O_CLOEXEC);
  if (logFd < 0) {
    error = "cannot open its log: " + std::error_code(errno, std::generic_category()).message();
    sqlite3_close_v2(connection);
    return nullptr;
  }
  std::unique_ptr<WalFlusher> flusher;
  try {
    flusher.reset(new WalFlusher(file, connection, logFd));
  } catch (const std::system_error& e) {  // no thread to be had
    error = e.what();
    sqlite3_close_v2(connection);
    close(logFd);
  }
  return flusher;
}

WalFlusher::WalFlusher(const std::filesystem::path& file, sqlite3* connection, int logFd)
    : file_(file), connection_(connection), logFd_(logFd) {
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
  // The caller's connection is still open, so closing this one never checkpoints; saying so
  // keeps a file about to be set aside untouched whatever the order.
  sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(connection_);
  close(logFd_);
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
  if (fdatasync(logFd_) == 0) return;
  ReportOnce(syncFailed_, "Preferences: cannot sync the log of " + QuotedPath(file_) + " to disk (" +
                              std::error_code(errno, std::generic_category()).message() +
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
  ReportOnce(checkpointFailed_, "Preferences: cannot move the log of " + QuotedPath(file_) + " into it (" +
                                    LogSafe(sqlite3_errmsg(connection_)) + ")");
}

void WalFlusher::RestartLog() {
  // The first commit into a log that has been moved in full writes a new log header and syncs
  // it. Rewriting the file's user version with its own value is that commit, here instead of on
  // the main thread. A busy store means another writer is already doing it.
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

}  // namespace engine::prefs

/*
 * Opens a SQLite connection, prepares it for use and caches its statements by SQL text. Open comes
 * first, then Ready, then Prepare; Close ends them all, and Open calls it so that an object can be
 * reused.
 */
#include "engine/sqlite/Connection.h"

#include "engine/sqlite/Integrity.h"
#include "engine/sqlite/Wal.h"

namespace engine::sqlite {

int Connection::Open(const char* name, int flags, std::chrono::milliseconds busyTimeout) {
  Close();
  busyTimeout_ = busyTimeout;
  int rc = sqlite3_open_v2(name, &db_, flags, nullptr);
  if (db_ == nullptr) return rc == SQLITE_OK ? SQLITE_NOMEM : rc;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
  return rc;
}

int Connection::Ready(bool checkFirst, std::string& problem, std::string& mode) {
  if (checkFirst) {
    if (int rc = CheckIntegrity(db_, problem); rc != SQLITE_OK) {
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      return rc;
    }
  }
  if (int rc = EnableWal(db_, busyTimeout_, mode); rc != SQLITE_OK) return rc;
  // The log is synced by a WalFlusher, so commits need not wait for the disk; without a log they must.
  return sqlite3_exec(db_, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr,
                      nullptr);
}

int Connection::Prepare(const std::string& sql, sqlite3_stmt*& statement) {
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    sqlite3_stmt* prepared = nullptr;
    // The length counts the terminating zero, which spares SQLite a copy of the text. A failed
    // prepare is not cached, so the next call tries again.
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size() + 1), SQLITE_PREPARE_PERSISTENT,
                                &prepared, nullptr);
    if (rc != SQLITE_OK) return rc;
    it = cache_.emplace(sql, prepared).first;
  }
  // The cache keeps ownership: callers must not finalize the statement, and it is invalid after
  // Close.
  statement = it->second;
  return SQLITE_OK;
}

void Connection::Close() {
  // Statements go before the handle, because sqlite3_close_v2 keeps a connection alive while any
  // remain. Both calls accept null, so closing twice is harmless.
  for (auto& [sql, statement] : cache_) sqlite3_finalize(statement);
  cache_.clear();
  transactions_.Finalize();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string Connection::ErrorMessage(int rc) const { return db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc); }

}  // namespace engine::sqlite

#include "services/embedded/Sqlite.h"

#include <sqlite3.h>

#include "engine/core/LogText.h"
#include "engine/sqlite/Wal.h"

namespace services::embedded {
namespace {

[[noreturn]] void Throw(sqlite3* db, int rc, std::string_view what) {
  std::string text = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  throw SqliteError(rc, text);
}

}  // namespace

bool Statement::Step() {
  int rc = run_.Step();
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Throw(db_, rc, "running a statement");
}

void Statement::Run() {
  while (Step()) {
  }
}

Connection::Connection(const std::filesystem::path& file, int busyTimeoutMs, bool checkFirst, WriteGate* gate)
    : gate_(gate) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string text =
        "opening \"" + engine::LogSafe(file.string()) + "\": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError(rc, text);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  try {
    // The check comes before anything writes to the file, so a damaged one can be set aside as it is.
    std::string problem;
    std::string mode;
    int rc = engine::sqlite::ReadyStoreConnection(db_, std::chrono::milliseconds(busyTimeoutMs), checkFirst, problem,
                                                   mode);
    if (!problem.empty()) throw SqliteError(rc, "checking the file: " + problem);
    if (rc != SQLITE_OK) Throw(db_, rc, "readying the file");
    Exec("PRAGMA foreign_keys=ON");
    if (int rc = transactions_.Prepare(db_); rc != SQLITE_OK) Throw(db_, rc, "preparing a statement");
  } catch (...) {
    transactions_.Finalize();
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

Connection::~Connection() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  transactions_.Finalize();
  sqlite3_close(db_);
}

void Connection::Exec(const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string text = std::string(sql) + ": " + (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    throw SqliteError(rc, text);
  }
}

Statement Connection::Prepare(const std::string& sql) {
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size() + 1), SQLITE_PREPARE_PERSISTENT, &stmt,
                                nullptr);
    if (rc != SQLITE_OK) Throw(db_, rc, "preparing a statement");
    it = cache_.emplace(sql, stmt).first;
  }
  return Statement(db_, it->second);
}

int64_t Connection::Changes() { return sqlite3_changes64(db_); }

Transaction::Transaction(Connection& connection, Mode mode) : connection_(connection), write_(mode == Mode::Write) {
  using Statements = engine::sqlite::TransactionStatements;
  if (write_ && connection_.Gate()) gateLock_ = std::unique_lock(connection_.Gate()->mutex);
  if (int rc = connection_.Transactions().Begin(write_ ? Statements::Mode::Write : Statements::Mode::Read);
      rc != SQLITE_DONE)
    Throw(connection_.Raw(), rc, "beginning a transaction");
}

Transaction::~Transaction() {
  if (open_) connection_.Transactions().Rollback();
}

void Transaction::Commit() {
  if (int rc = connection_.Transactions().Commit(); rc != SQLITE_DONE) Throw(connection_.Raw(), rc, "committing");
  open_ = false;
}

}  // namespace services::embedded

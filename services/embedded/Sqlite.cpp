/*
 * Wraps engine::sqlite so that failing result codes become SqliteError exceptions. A Connection is
 * readied in its constructor, hands out statements and runs transactions through statements
 * prepared in advance. A write Transaction holds the store's gate from before its BEGIN until
 * after its commit or rollback.
 */
#include "services/embedded/Sqlite.h"

#include <sqlite3.h>

#include "engine/core/LogText.h"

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
  int rc = connection_.Open(file.c_str(), flags, std::chrono::milliseconds(busyTimeoutMs));
  if (rc != SQLITE_OK) {
    std::string text = "opening \"" + engine::LogSafe(file.string()) + "\": " + connection_.ErrorMessage(rc);
    throw SqliteError(rc, text);
  }
  // A throw below closes the file through connection_'s destructor, before the caller sees it.
  // The check comes before anything writes to the file, so a damaged one can be set aside as it is.
  std::string problem;
  std::string mode;
  rc = connection_.Ready(checkFirst, problem, mode);
  // Tested before rc so that the check's own finding reaches the exception, not just SQLite's last
  // message.
  if (!problem.empty()) throw SqliteError(rc, "checking the file: " + problem);
  if (rc != SQLITE_OK) Throw(Raw(), rc, "readying the file");
  // SQLite keeps this setting per connection, not in the file, so each new connection has to turn
  // it on.
  Exec("PRAGMA foreign_keys=ON");
  if (rc = connection_.PrepareTransactions(); rc != SQLITE_OK) Throw(Raw(), rc, "preparing a statement");
}

void Connection::Exec(const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(Raw(), sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string text = std::string(sql) + ": " + (message ? message : sqlite3_errstr(rc));
    // SQLite allocated the message, so it is released here, after its text was copied; freeing
    // null does nothing.
    sqlite3_free(message);
    throw SqliteError(rc, text);
  }
}

Statement Connection::Prepare(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (int rc = connection_.Prepare(sql, statement); rc != SQLITE_OK) Throw(Raw(), rc, "preparing a statement");
  return Statement(Raw(), statement);
}

int64_t Connection::Changes() { return sqlite3_changes64(Raw()); }

Transaction::Transaction(Connection& connection, Mode mode) : connection_(connection), write_(mode == Mode::Write) {
  using Statements = engine::sqlite::TransactionStatements;
  // Taken before BEGIN, so writers of this process queue here. The mutex is not recursive: a
  // thread must not open a second write transaction on the same gate while it holds one.
  if (write_ && connection_.Gate()) gateLock_ = std::unique_lock(connection_.Gate()->mutex);
  // Success is SQLITE_DONE, not SQLITE_OK. If this throws, the destructor does not run, so nothing
  // is rolled back, but the gateLock_ member still releases the gate.
  if (int rc = connection_.Transactions().Begin(write_ ? Statements::Mode::Write : Statements::Mode::Read);
      rc != SQLITE_DONE)
    Throw(connection_.Raw(), rc, "beginning a transaction");
}

Transaction::~Transaction() {
  // Members are destroyed after this body, so the rollback ends before the next writer gets the
  // gate.
  if (open_) connection_.Transactions().Rollback();
}

void Transaction::Commit() {
  // A failed commit throws with open_ still true, which leaves the rollback to the destructor.
  if (int rc = connection_.Transactions().Commit(); rc != SQLITE_DONE) Throw(connection_.Raw(), rc, "committing");
  open_ = false;
}

}  // namespace services::embedded

/*
 * Prepares a connection's BEGIN, COMMIT and ROLLBACK once, then steps whichever is asked for and
 * returns SQLite's result code. Prepare must succeed before Begin.
 */
#include "engine/sqlite/Transactions.h"

namespace engine::sqlite {

int TransactionStatements::Prepare(sqlite3* db) {
  db_ = db;
  int rc = beginRead_.Prepare(db, "BEGIN DEFERRED");
  if (rc == SQLITE_OK) rc = beginWrite_.Prepare(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) rc = commit_.Prepare(db, "COMMIT");
  if (rc == SQLITE_OK) rc = rollback_.Prepare(db, "ROLLBACK");
  return rc;
}

void TransactionStatements::Finalize() {
  beginRead_.Finalize();
  beginWrite_.Finalize();
  commit_.Finalize();
  rollback_.Finalize();
}

int TransactionStatements::Begin(Mode mode) const {
  return StatementRun(mode == Mode::Write ? beginWrite_ : beginRead_).Step();
}

int TransactionStatements::Commit() const { return StatementRun(commit_).Step(); }

void TransactionStatements::Rollback() const {
  // SQLite turns autocommit off while a transaction is open, so 0 means there is something to roll
  // back.
  if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) StatementRun(rollback_).Step();
}

}  // namespace engine::sqlite

#pragma once
// The statements that begin and end a connection's transactions, prepared once with it.

#include "engine/sqlite/Statement.h"

namespace engine::sqlite {

class TransactionStatements {
 public:
  // Write takes the write lock at once (BEGIN IMMEDIATE), so no statement inside can find
  // another connection holding it.
  enum class Mode { Read, Write };

  // SQLITE_OK, or the failure.
  int Prepare(sqlite3* db);
  void Finalize();

  // SQLITE_DONE on success.
  int Begin(Mode mode) const;
  int Commit() const;
  // Nothing when no transaction is open: SQLite may have rolled it back on the failure that
  // brought the caller here.
  void Rollback() const;

 private:
  sqlite3* db_ = nullptr;
  SqliteStatement beginRead_;
  SqliteStatement beginWrite_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
};

}  // namespace engine::sqlite

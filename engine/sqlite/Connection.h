#pragma once
// One connection to a store file, readied as every store keeps its files, with the statements
// prepared on it kept for the connection's life. Calls return the SQLite result code; each store
// decides what a failure means. One connection is used by one thread at a time.

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <unordered_map>

#include "engine/sqlite/Transactions.h"

namespace engine::sqlite {

class Connection {
 public:
  Connection() = default;
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens `name` (a path, ":memory:" or a "file:" URI, as flags say) with extended result codes
  // and the busy timeout, which is also how long Ready retries the switch to WAL. On failure the
  // handle, if SQLite made one, stays until Close so ErrorMessage can tell why.
  int Open(const char* name, int flags, std::chrono::milliseconds busyTimeout);
  // Readies the connection as every store keeps its files. With checkFirst every page is
  // checked before anything is written: a damaged file fails with the problem in `problem`
  // (empty when the check itself could not run) and the connection is set to close without a
  // checkpoint, so the file stays exactly as it was. Then WAL (see EnableWal, with the busy
  // timeout as its patience; `mode` is the journal mode in force) and the sync level for it.
  int Ready(bool checkFirst, std::string& problem, std::string& mode);
  // The begin and end statements behind Transactions(); SQLITE_OK or the failure.
  int PrepareTransactions() { return transactions_.Prepare(db_); }

  // The statement for this text, prepared once per connection (SQLITE_OK or the failure).
  int Prepare(const std::string& sql, sqlite3_stmt*& statement);

  // Finalizes every statement and closes.
  void Close();

  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Raw() const { return db_; }
  const TransactionStatements& Transactions() const { return transactions_; }
  // SQLite's message for the last failure, or for rc when there is no handle.
  std::string ErrorMessage(int rc) const;

 private:
  sqlite3* db_ = nullptr;
  std::chrono::milliseconds busyTimeout_{0};
  TransactionStatements transactions_;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace engine::sqlite

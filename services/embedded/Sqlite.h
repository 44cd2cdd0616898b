#pragma once
// The embedded backend's side of engine::sqlite: a connection with its cached statements and
// write gate, statements whose values are always bound as parameters, and transactions that roll
// back unless committed. Errors throw SqliteError. One connection is used by one thread at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/sqlite/Connection.h"
#include "engine/sqlite/Statement.h"
#include "engine/sqlite/Transactions.h"

namespace services::embedded {

class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// A prepared statement borrowed from its connection's cache (a run of engine::sqlite, reset and
// unbound when it goes) whose failures throw. Values are copied as they are bound; a failed bind
// throws at the Step.
class Statement {
 public:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), run_(stmt) {}

  Statement& Bind(int index, std::string_view text) {
    run_.BindTextCopy(index, text);
    return *this;
  }
  Statement& Bind(int index, int64_t number) {
    run_.BindInt64(index, number);
    return *this;
  }
  Statement& BindBlob(int index, const void* data, size_t size) {
    run_.BindBlobCopy(index, data, size);
    return *this;
  }
  Statement& BindNull(int index) {
    run_.BindNull(index);
    return *this;
  }

  bool Step();  // true while a row is ready
  void Run();   // steps to the end, ignoring rows

  bool IsNull(int column) const { return run_.ColumnType(column) == SQLITE_NULL; }
  bool IsInteger(int column) const { return run_.ColumnType(column) == SQLITE_INTEGER; }
  int64_t Int(int column) const { return run_.ColumnInt64(column); }
  std::string Text(int column) const { return std::string(run_.ColumnText(column)); }
  // The column's text without a copy; valid until the next Step or the statement's end.
  std::string_view TextView(int column) const { return run_.ColumnText(column); }

 private:
  sqlite3* db_;
  engine::sqlite::StatementRun run_;
};

// What the connections of one store share for writing: one write transaction at a time in this
// process (the others wait here, not in SQLite's busy handler, which sleeps for milliseconds).
struct WriteGate {
  std::mutex mutex;
};

class Connection {
 public:
  // Opens (creating) the file: WAL journal, the given busy timeout, commits that do not wait for
  // the disk (synchronous=NORMAL: see engine::sqlite::WalFlusher), write transactions through `gate`. With checkFirst
  // every page is checked before anything is written; a damaged file throws a SqliteError whose
  // code engine::sqlite::IsCorruption accepts, and is left exactly as it was.
  Connection(const std::filesystem::path& file, int busyTimeoutMs, bool checkFirst = false, WriteGate* gate = nullptr);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Exec(const char* sql);
  // The statement for this text, prepared once per connection.
  Statement Prepare(const std::string& sql);
  // Rows changed by the last statement.
  int64_t Changes();
  sqlite3* Raw() { return connection_.Raw(); }
  WriteGate* Gate() const { return gate_; }
  const engine::sqlite::TransactionStatements& Transactions() const { return connection_.Transactions(); }

 private:
  engine::sqlite::Connection connection_;
  WriteGate* gate_;
};

class Transaction {
 public:
  // Write takes the connection's gate and then the write lock at once (BEGIN IMMEDIATE).
  enum class Mode { Read, Write };
  Transaction(Connection& connection, Mode mode);
  ~Transaction();  // rolls back unless committed
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Connection& connection_;
  std::unique_lock<std::mutex> gateLock_;
  bool write_;
  bool open_ = true;
};

}  // namespace services::embedded

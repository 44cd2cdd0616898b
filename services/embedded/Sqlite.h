#pragma once
// A thin layer over SQLite for the embedded backend: a connection with its cached statements,
// statements whose values are always bound as parameters, and transactions that roll back
// unless committed. Errors throw SqliteError. One connection is used by one thread at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace services::embedded {

class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// A prepared statement borrowed from its connection's cache; reset and unbound when it goes.
class Statement {
 public:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, int64_t number);
  Statement& BindBlob(int index, const void* data, size_t size);
  Statement& BindNull(int index);

  bool Step();  // true while a row is ready
  void Run();   // steps to the end, ignoring rows

  bool IsNull(int column) const;
  bool IsInteger(int column) const;
  int64_t Int(int column) const;
  std::string Text(int column) const;
  // The column's text without a copy; valid until the next Step or the statement's end.
  std::string_view TextView(int column) const;

 private:
  void Check(int rc) const;
  sqlite3* db_;
  sqlite3_stmt* stmt_;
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
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Exec(const char* sql);
  // The statement for this text, prepared once per connection.
  Statement Prepare(const std::string& sql);
  // Rows changed by the last statement.
  int64_t Changes();
  sqlite3* Raw() { return db_; }
  WriteGate* Gate() const { return gate_; }

 private:
  sqlite3* db_ = nullptr;
  WriteGate* gate_;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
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

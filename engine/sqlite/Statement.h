#pragma once
// Prepared SQLite statements and their runs: values are always bound as parameters.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::sqlite {

// A statement prepared once and reused for every call.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Returns the SQLite result code.
  int Prepare(sqlite3* db, std::string_view sql);
  void Finalize();

  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// One execution of a statement. BindText binds without a copy, so the reset and the clearing of
// bindings at scope exit make sure the statement never outlives the caller's bytes.
class StatementRun {
 public:
  explicit StatementRun(const SqliteStatement& statement) : stmt_(statement.get()) {}
  explicit StatementRun(sqlite3_stmt* statement) : stmt_(statement) {}
  ~StatementRun();
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;

  // A failed bind is kept and returned by Step instead of running the statement.
  void BindText(int index, std::string_view text);
  // Copies: for values that may go before the statement runs.
  void BindTextCopy(int index, std::string_view text);
  void BindBlobCopy(int index, const void* data, size_t size);
  void BindInt(int index, int value);
  void BindInt64(int index, int64_t value);
  void BindDouble(int index, double value);
  void BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();

  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
  int ColumnInt(int column) const { return sqlite3_column_int(stmt_, column); }
  int64_t ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string_view ColumnText(int column) const;

 private:
  void Keep(int rc);

  sqlite3_stmt* stmt_;
  int bindError_ = SQLITE_OK;
};

}  // namespace engine::sqlite

/*
 * Wraps prepared statements and single runs of them. A StatementRun binds values, steps and reads
 * columns, then leaves the statement ready for the next run. It does not own the statement, which
 * must outlive it.
 */
#include "engine/sqlite/Statement.h"

#include <climits>

namespace engine::sqlite {

SqliteStatement::~SqliteStatement() { Finalize(); }

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  Finalize();
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                            &stmt_, nullptr);
}

void SqliteStatement::Finalize() {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

StatementRun::~StatementRun() {
  // A reset alone keeps the bindings, so a parameter left unbound in the next run would reuse the
  // old value.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void StatementRun::Keep(int rc) {
  // The first failure stays, whatever later binds return.
  if (bindError_ == SQLITE_OK) bindError_ = rc;
}

void StatementRun::BindText(int index, std::string_view text) {
  // The size is cast to int below; 3,000,000,000 would turn negative, which SQLite takes as "read
  // up to the terminating zero".
  if (text.size() > static_cast<size_t>(INT_MAX)) {
    Keep(SQLITE_TOOBIG);
    return;
  }
  // A non-null pointer even for empty text, or SQLite would store NULL.
  const char* bytes = text.empty() ? "" : text.data();
  Keep(sqlite3_bind_text(stmt_, index, bytes, static_cast<int>(text.size()), SQLITE_STATIC));
}

void StatementRun::BindTextCopy(int index, std::string_view text) {
  Keep(sqlite3_bind_text64(stmt_, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void StatementRun::BindBlobCopy(int index, const void* data, size_t size) {
  Keep(sqlite3_bind_blob64(stmt_, index, data, size, SQLITE_TRANSIENT));
}

void StatementRun::BindInt(int index, int value) { Keep(sqlite3_bind_int(stmt_, index, value)); }

void StatementRun::BindInt64(int index, int64_t value) { Keep(sqlite3_bind_int64(stmt_, index, value)); }

void StatementRun::BindDouble(int index, double value) { Keep(sqlite3_bind_double(stmt_, index, value)); }

void StatementRun::BindNull(int index) { Keep(sqlite3_bind_null(stmt_, index)); }

int StatementRun::Step() {
  if (bindError_ != SQLITE_OK) return bindError_;
  return sqlite3_step(stmt_);
}

std::string_view StatementRun::ColumnText(int column) const {
  // The text is fetched first because that may convert the value, and the byte count must be that
  // of the converted text. The view holds only until the next Step or the end of the run; NULL
  // gives an empty view.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  int size = sqlite3_column_bytes(stmt_, column);
  return bytes ? std::string_view(bytes, static_cast<size_t>(size)) : std::string_view();
}

}  // namespace engine::sqlite

#include "engine/prefs/PrefsDatabase.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/sqlite/Integrity.h"
#include "engine/sqlite/Wal.h"

namespace engine::prefs {
namespace {

// Another game process may hold the write lock for the length of one small write.
constexpr int kBusyTimeoutMs = 5000;

constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"  // no declared type: values keep the storage class they were bound with
    ") WITHOUT ROWID";

}  // namespace

OpenResult PrefsDatabase::OpenFile(const std::filesystem::path& file) { return Open(file.c_str(), true); }

OpenResult PrefsDatabase::OpenInMemory() { return Open(":memory:", false); }

OpenResult PrefsDatabase::Open(const char* name, bool onDisk) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  OpenResult result;
  if (raw == nullptr) {
    result.code = SQLITE_NOMEM;
    result.error = sqlite3_errstr(SQLITE_NOMEM);
    return result;
  }
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
  if (rc == SQLITE_OK) rc = db->Configure(onDisk);
  if (rc == SQLITE_OK) rc = db->PrepareStatements();
  if (rc != SQLITE_OK) {
    result.code = rc;
    result.error = db->LastError();
    db->CloseUntouched();
    return result;
  }
  result.database = std::move(db);
  return result;
}

PrefsDatabase::~PrefsDatabase() {
  select_.Finalize();
  exists_.Finalize();
  upsert_.Finalize();
  delete_.Finalize();
  deleteAll_.Finalize();
  sqlite3_close_v2(db_);
}

void PrefsDatabase::CloseUntouched() {
  if (db_ == nullptr) return;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  select_.Finalize();
  exists_.Finalize();
  upsert_.Finalize();
  delete_.Finalize();
  deleteAll_.Finalize();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string PrefsDatabase::LastError() const {
  if (!failure_.empty()) return failure_;
  return db_ != nullptr ? sqlite3_errmsg(db_) : "the store is closed";
}

int PrefsDatabase::Pragma(std::string_view sql, std::string& answer) {
  SqliteStatement statement;
  int rc = statement.Prepare(db_, sql);
  if (rc != SQLITE_OK) return rc;
  StatementRun run(statement);
  rc = run.Step();
  if (rc == SQLITE_ROW) {
    answer = run.ColumnText(0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PrefsDatabase::Configure(bool onDisk) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  std::string answer;
  if (onDisk) {
    if (sqlite3_db_readonly(db_, "main") == 1) {
      failure_ = "the file can only be opened for reading";
      return SQLITE_READONLY;
    }
    // Checked before anything writes to the file, so a damaged file is set aside untouched.
    if (int rc = sqlite::CheckIntegrity(db_, failure_); rc != SQLITE_OK) return rc;
    if (int rc = sqlite::EnableWal(db_, std::chrono::milliseconds(kBusyTimeoutMs), answer); rc != SQLITE_OK) return rc;
    if (answer != "wal")
      Console::Warning("Preferences: WAL mode is not available here; using journal mode " + answer);
  }
  // In WAL mode FULL syncs the log at every commit, so a write survives power loss, not only a
  // killed process.
  if (int rc = Pragma("PRAGMA synchronous=FULL", answer); rc != SQLITE_OK) return rc;
  return sqlite3_exec(db_, std::string(kCreateTable).c_str(), nullptr, nullptr, nullptr);
}

int PrefsDatabase::PrepareStatements() {
  struct Entry {
    SqliteStatement* statement;
    std::string_view sql;
  };
  const Entry entries[] = {
      {&select_, "SELECT type, value FROM prefs WHERE key = ?1"},
      {&exists_, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
       " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const auto& entry : entries)
    if (int rc = entry.statement->Prepare(db_, entry.sql); rc != SQLITE_OK) return rc;
  return SQLITE_OK;
}

int PrefsDatabase::Lookup(StatementRun& run, std::string_view key, ValueType type) const {
  run.BindText(1, key);
  int rc = run.Step();
  if (rc == SQLITE_ROW && run.ColumnInt(0) != static_cast<int>(type)) return SQLITE_DONE;
  return rc;
}

int PrefsDatabase::ReadInt(std::string_view key, int& value) const {
  StatementRun run(select_);
  int rc = Lookup(run, key, ValueType::Int);
  if (rc == SQLITE_ROW) value = run.ColumnInt(1);
  return rc;
}

int PrefsDatabase::ReadFloat(std::string_view key, float& value) const {
  StatementRun run(select_);
  int rc = Lookup(run, key, ValueType::Float);
  if (rc == SQLITE_ROW) {
    // SQLite has no NaN: it stores one as NULL.
    value = run.ColumnType(1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(run.ColumnDouble(1));
  }
  return rc;
}

int PrefsDatabase::ReadText(std::string_view key, std::string& value) const {
  StatementRun run(select_);
  int rc = Lookup(run, key, ValueType::Text);
  if (rc == SQLITE_ROW) value = run.ColumnText(1);
  return rc;
}

int PrefsDatabase::Find(std::string_view key) const {
  StatementRun run(exists_);
  run.BindText(1, key);
  return run.Step();
}

int PrefsDatabase::WriteInt(std::string_view key, int value) {
  StatementRun run(upsert_);
  run.BindText(1, key);
  run.BindInt(2, static_cast<int>(ValueType::Int));
  run.BindInt(3, value);
  return run.Step();
}

int PrefsDatabase::WriteFloat(std::string_view key, float value) {
  StatementRun run(upsert_);
  run.BindText(1, key);
  run.BindInt(2, static_cast<int>(ValueType::Float));
  // Every float is exactly representable as a double, so the value round-trips bit for bit.
  if (std::isnan(value))
    run.BindNull(3);
  else
    run.BindDouble(3, static_cast<double>(value));
  return run.Step();
}

int PrefsDatabase::WriteText(std::string_view key, std::string_view value) {
  StatementRun run(upsert_);
  run.BindText(1, key);
  run.BindInt(2, static_cast<int>(ValueType::Text));
  run.BindText(3, value);
  return run.Step();
}

int PrefsDatabase::Delete(std::string_view key) {
  StatementRun run(delete_);
  run.BindText(1, key);
  return run.Step();
}

int PrefsDatabase::DeleteAll() {
  StatementRun run(deleteAll_);
  return run.Step();
}

}  // namespace engine::prefs

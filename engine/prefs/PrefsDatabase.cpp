/*
 * Keeps typed values in one SQLite table, on disk or in memory. Opening runs a fixed chain:
 * connect, configure the file or copy it in, create the table, prepare the statements, then start
 * the background sync; the first failing step ends it and supplies the error. After that each read
 * or write binds its key to a prepared statement, steps it once and hands back the result code.
 * Closing stops the flusher before the connection goes.
 */
#include "engine/prefs/PrefsDatabase.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/QuotedPath.h"
#include "engine/sqlite/Integrity.h"

namespace engine::prefs {
namespace {

// Another game process may hold the write lock for the length of one small write.
constexpr int kBusyTimeoutMs = 5000;

// The primary key is what the upsert's ON CONFLICT (key) relies on. Keys compare byte by byte, so
// "Volume" and "volume" are two rows.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"  // no declared type: values keep the storage class they were bound with
    ") WITHOUT ROWID";

// Runs a one-row statement and returns its first column in answer.
int QueryOne(sqlite3* db, std::string_view sql, std::string& answer) {
  sqlite::SqliteStatement statement;
  int rc = statement.Prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  StatementRun run(statement);
  rc = run.Step();
  if (rc == SQLITE_ROW) {
    answer = run.ColumnText(0);
    return SQLITE_OK;
  }
  // A statement that yields no row counts as success and leaves answer as it was.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// "file:" URI for a path, with the characters a URI gives a meaning escaped.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (char c : file.string()) {
    // The percent sign is escaped too, or a folder named "a%41" would be read as "aA". A '#' is
    // 0x23, so its two halves give "%23".
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[c & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

// Opens file for reading only, creating nothing beside it. Without a log beside it the file
// holds every committed write, and it is read as immutable: no log index to create (which a
// read-only folder would refuse, and which would be ours in another user's folder).
int OpenForReading(const std::filesystem::path& file, sqlite3*& db) {
  std::error_code ec;
  bool hasLog = std::filesystem::exists(std::filesystem::path(file.string() + "-wal"), ec);
  // The query is appended after escaping, so its '?' is the one that ends the path. With a log
  // present the file is opened normally, because immutable mode would ignore the commits still in
  // that log.
  std::string name = hasLog ? file.string() : FileUri(file) + "?immutable=1";
  return sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

}  // namespace

OpenResult PrefsDatabase::OpenFile(const std::filesystem::path& file) { return Open(file, Source::File); }

OpenResult PrefsDatabase::OpenInMemory() { return Open({}, Source::Nothing); }

OpenResult PrefsDatabase::OpenCopyInMemory(const std::filesystem::path& file) {
  return Open(file, Source::CopyOfFile);
}

// Shared by the three public openers. On failure the result holds a code and a message but no
// database; on success the caller owns the database.
OpenResult PrefsDatabase::Open(const std::filesystem::path& file, Source source) {
  const bool onDisk = source == Source::File;
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase());
  int rc = db->connection_.Open(onDisk ? file.c_str() : ":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                std::chrono::milliseconds(kBusyTimeoutMs));
  OpenResult result;
  // Without a connection there is no message to ask for, so the text comes from the code alone.
  if (!db->connection_.IsOpen()) {
    result.code = rc;
    result.error = sqlite3_errstr(rc);
    return result;
  }
  sqlite3* raw = db->connection_.Raw();
  if (rc == SQLITE_OK && onDisk) rc = db->ConfigureFile();
  // The copy replaces the whole content of the memory database, so it has to come before the table
  // is created. CREATE TABLE IF NOT EXISTS then adds the table only if the copied file had none.
  if (rc == SQLITE_OK && source == Source::CopyOfFile) rc = db->CopyFrom(file);
  if (rc == SQLITE_OK) rc = sqlite3_exec(raw, std::string(kCreateTable).c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = db->PrepareStatements();
  if (rc != SQLITE_OK) {
    result.code = rc;
    // The message is taken before closing, since the connection's own message is gone afterwards.
    result.error = db->LastError();
    db->CloseUntouched();
    return result;
  }
  if (onDisk) db->StartFlusher(file);
  result.database = std::move(db);
  return result;
}

PrefsDatabase::~PrefsDatabase() { Close(); }

void PrefsDatabase::CloseUntouched() {
  if (!connection_.IsOpen()) return;
  // Normally the last connection to close moves the log into the file and deletes the log. This
  // has to be set while the connection is still open.
  sqlite3_db_config(connection_.Raw(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Close();
}

void PrefsDatabase::Close() {
  // Lets the destructor run after CloseUntouched has already closed the connection.
  if (!connection_.IsOpen()) return;
  sqlite::WalFlusher::Detach(connection_.Raw());
  flusher_.reset();  // its last sync, before this connection's close may move the log in
  connection_.Close();
}

std::string PrefsDatabase::LastError() const {
  // A reason recorded here wins over SQLite's message, which may describe an unrelated or
  // successful call.
  if (!failure_.empty()) return failure_;
  return connection_.IsOpen() ? LogSafe(sqlite3_errmsg(connection_.Raw())) : "the store is closed";
}

int PrefsDatabase::ConfigureFile() {
  // SQLite quietly falls back to read-only access when a file is write-protected, even if writing
  // was asked for. Asking here turns that into a failure at opening rather than at the first
  // write.
  if (sqlite3_db_readonly(connection_.Raw(), "main") == 1) {
    failure_ = "the file can only be opened for reading";
    return SQLITE_READONLY;
  }
  std::string mode;
  int rc = connection_.Ready(true, failure_, mode);
  // The mode is the one actually in force. Anything but "wal" still opens the store, but logged_
  // stays false and no flusher is started.
  logged_ = rc == SQLITE_OK && mode == "wal";
  if (rc == SQLITE_OK && !logged_)
    Console::Warning("Preferences: WAL mode is not available here; using journal mode " + LogSafe(mode));
  return rc;
}

void PrefsDatabase::StartFlusher(const std::filesystem::path& file) {
  if (!logged_) return;
  std::string error;
  flusher_ = sqlite::WalFlusher::Start(file, "Preferences", error);
  if (flusher_) {
    flusher_->Attach(connection_.Raw());
    return;
  }
  Console::Warning("Preferences: cannot sync " + QuotedPath(file) + " in the background (" +
                   LogSafe(error) + "); every write waits for the disk");
  std::string answer;
  QueryOne(connection_.Raw(), "PRAGMA synchronous=FULL", answer);
}

int PrefsDatabase::CopyFrom(const std::filesystem::path& file) {
  sqlite3* source = nullptr;
  int rc = OpenForReading(file, source);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(source, 1);
    // Checked before a page is copied, so a damaged file never reaches the memory store.
    rc = sqlite::CheckIntegrity(source, failure_);
  }
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(connection_.Raw(), "main", source, "main");
    if (backup == nullptr) {
      rc = sqlite3_extended_errcode(connection_.Raw());
    } else {
      // -1 copies all remaining pages in one step. Success is reported as SQLITE_DONE, which is
      // turned into SQLITE_OK because the steps in Open continue only on that.
      rc = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK && failure_.empty())
    failure_ = LogSafe(source != nullptr ? sqlite3_errmsg(source) : sqlite3_errstr(rc));
  // Reached on every path, because a failed open can still hand back a connection that needs
  // closing. A null one is ignored.
  sqlite3_close_v2(source);
  return rc;
}

int PrefsDatabase::PrepareStatements() {
  struct Entry {
    sqlite3_stmt** statement;
    std::string sql;
  };
  // The upsert replaces type and value together, so a key has one row whatever was stored before:
  // writing 5 and then "x" under one key leaves only type 3 with "x".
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
    if (int rc = connection_.Prepare(entry.sql, *entry.statement); rc != SQLITE_OK) return rc;
  return connection_.PrepareTransactions();
}

// The caller owns the run so that it can read the value from column 1 of the same row.
int PrefsDatabase::Lookup(StatementRun& run, std::string_view key, ValueType type) const {
  run.BindText(1, key);
  int rc = run.Step();
  // A type mismatch looks like a missing key: reading an Int (1) from a row of type 3 gives
  // SQLITE_DONE.
  if (rc == SQLITE_ROW && run.ColumnInt(0) != static_cast<int>(type)) return SQLITE_DONE;
  return rc;
}

int PrefsDatabase::ReadInt(std::string_view key, int& value) const {
  StatementRun run(select_);
  int rc = Lookup(run, key, ValueType::Int);
  // Written only when a row matched, so otherwise the caller's variable keeps what it held.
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

// Looks at the key alone, so a key whose typed read gives SQLITE_DONE can still be found here.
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

// Deleting an absent key also ends in SQLITE_DONE, so the code doesn't tell whether a row was
// removed.
int PrefsDatabase::Delete(std::string_view key) {
  StatementRun run(delete_);
  run.BindText(1, key);
  return run.Step();
}

int PrefsDatabase::DeleteAll() {
  StatementRun run(deleteAll_);
  return run.Step();
}

// Reads and writes use the same connection, so reads made before Commit already see the writes of
// the open transaction.
int PrefsDatabase::Begin() { return connection_.Transactions().Begin(sqlite::TransactionStatements::Mode::Write); }

int PrefsDatabase::Commit() { return connection_.Transactions().Commit(); }

void PrefsDatabase::Rollback() { connection_.Transactions().Rollback(); }

}  // namespace engine::prefs

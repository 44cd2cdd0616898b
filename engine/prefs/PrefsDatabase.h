#pragma once
// One SQLite connection holding the key table: one row per key with its type and value, and the
// prepared statements for every operation. Each call is its own committed transaction unless
// it falls between Begin and Commit; on disk
// a commit does not wait for the disk, a WalFlusher syncs it soon after.
// Calls return the SQLite result code; the caller decides what a failure means.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sqlite/Connection.h"
#include "engine/sqlite/Integrity.h"
#include "engine/sqlite/Statement.h"
#include "engine/sqlite/WalFlusher.h"

namespace engine::prefs {

// Stored in the type column; the numbers are part of the file format.
enum class ValueType : int { Int = 1, Float = 2, Text = 3 };

using sqlite::IsCorruption;
using sqlite::StatementRun;

struct OpenResult;

class PrefsDatabase {
 public:
  // Opens or creates the store file, checks it and readies the table. A file that cannot be
  // written fails with the reason, untouched.
  static OpenResult OpenFile(const std::filesystem::path& file);
  static OpenResult OpenInMemory();
  // A store in memory holding a copy of file, which is checked and only read.
  static OpenResult OpenCopyInMemory(const std::filesystem::path& file);

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // SQLITE_ROW when the key holds a value of that type, SQLITE_DONE when absent or of another type.
  int ReadInt(std::string_view key, int& value) const;
  int ReadFloat(std::string_view key, float& value) const;
  int ReadText(std::string_view key, std::string& value) const;
  // SQLITE_ROW when present, SQLITE_DONE when absent.
  int Find(std::string_view key) const;

  // SQLITE_DONE on success.
  int WriteInt(std::string_view key, int value);
  int WriteFloat(std::string_view key, float value);
  int WriteText(std::string_view key, std::string_view value);
  int Delete(std::string_view key);
  int DeleteAll();

  // One transaction holding the writes between them (SQLITE_DONE on success). Begin takes the
  // write lock at once, so no write inside can find another process holding it.
  int Begin();
  int Commit();
  void Rollback();

  // The message of the connection's last failure.
  std::string LastError() const;

  // Closes without checkpointing, so a file about to be set aside is left exactly as it is.
  void CloseUntouched();

 private:
  enum class Source { File, Nothing, CopyOfFile };

  PrefsDatabase() = default;
  static OpenResult Open(const std::filesystem::path& file, Source source);
  int ConfigureFile();
  void StartFlusher(const std::filesystem::path& file);
  int CopyFrom(const std::filesystem::path& file);
  int PrepareStatements();
  void Close();
  // Runs the lookup; on SQLITE_ROW the run is left positioned on the row.
  int Lookup(StatementRun& run, std::string_view key, ValueType type) const;

  sqlite::Connection connection_;
  bool logged_ = false;                 // the file is in WAL mode
  std::unique_ptr<sqlite::WalFlusher> flusher_;  // syncs the log; null without one
  std::string failure_;  // a failure found by our checks rather than reported by SQLite, fit for a log line
  // From the connection's cache, which finalizes them.
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* exists_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

struct OpenResult {
  std::unique_ptr<PrefsDatabase> database;  // null on failure
  int code = SQLITE_OK;
  std::string error;  // what went wrong, for the console
};

}  // namespace engine::prefs

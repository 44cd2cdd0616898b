/*
 * Runs SQLite's quick check on a connection and tells result codes for damage from other failures.
 */
#include "engine/sqlite/Integrity.h"

#include <sqlite3.h>

#include "engine/core/LogText.h"

namespace engine::sqlite {

bool IsCorruption(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int CheckIntegrity(sqlite3* db, std::string& problem) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string answer = text ? text : "";
    rc = SQLITE_OK;
    if (answer != "ok") {
      problem = "integrity check failed: " + LogSafe(answer);
      rc = SQLITE_CORRUPT;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace engine::sqlite

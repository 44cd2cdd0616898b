#pragma once
// Shared SQLite set-up for files that several game processes open at once.

#include <chrono>
#include <string>

struct sqlite3;

namespace engine::sqlite {

// Puts the connection's file in WAL mode. Switching needs the file to itself, and two processes
// switching a new file at the same moment deadlock: SQLite then answers one of them "locked" at
// once instead of waiting. So this retries for up to `patience`. Returns an SQLite result code;
// `mode` receives the journal mode in force ("wal" when it worked).
int EnableWal(sqlite3* db, std::chrono::milliseconds patience, std::string& mode);

}  // namespace engine::sqlite

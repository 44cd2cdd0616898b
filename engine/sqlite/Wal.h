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

// Readies a connection to a store file as both stores keep theirs. With checkFirst every page
// is checked before anything is written: a damaged file fails with the problem in `problem`
// (empty when the check itself could not run) and the connection is set to close without a
// checkpoint, so the file stays exactly as it was. Then WAL (see EnableWal; `mode` is the
// journal mode in force) and commits that do not wait for the disk when there is a log
// (synchronous=NORMAL: a WalFlusher syncs it), or that do without one (FULL).
int ReadyStoreConnection(sqlite3* db, std::chrono::milliseconds patience, bool checkFirst, std::string& problem,
                         std::string& mode);

}  // namespace engine::sqlite

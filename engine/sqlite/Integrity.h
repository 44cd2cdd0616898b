#pragma once
// Telling a damaged store file from a bad moment.

#include <string>

struct sqlite3;

namespace engine::sqlite {

// Result codes that mean the file itself is bad (not a database, or damaged), not the moment.
bool IsCorruption(int rc);

// Reads every page of the connection's main file and checks its structure, writing nothing.
// SQLITE_OK when sound; SQLITE_CORRUPT with what was found in `problem` (one line); or the code
// of the failure that stopped the check (SQLITE_NOTADB for a file that is no database).
int CheckIntegrity(sqlite3* db, std::string& problem);

}  // namespace engine::sqlite

/*
 * Drives a SQLite connection wrapper against real files in a temporary folder: a row written in
 * one connection is read back in another, and a path that cannot be opened and a damaged file must
 * fail with a reason. Calls run in the order Open, Ready, PrepareTransactions, then Prepare and a
 * StatementRun between Begin and Commit. Reading back needs just Open and Prepare. Inner scopes
 * end a connection before its file is opened or examined again.
 */
#include "engine/sqlite/Connection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/TempDir.h"

namespace {

using engine::sqlite::Connection;
using engine::sqlite::TransactionStatements;

constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
constexpr std::chrono::milliseconds kPatience{1000};

// Binary mode keeps the bytes as stored, for the exact comparison with what was written. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SqliteConnection, ReadiedFileKeepsCommittedRowsAndCachesStatements) {
  mvtest::TempDir dir("sqlite");
  const auto file = dir.Path() / "store.db";
  {
    Connection connection;
    ASSERT_EQ(connection.Open(file.c_str(), kFlags, kPatience), SQLITE_OK);
    std::string problem;
    std::string mode;
    ASSERT_EQ(connection.Ready(true, problem, mode), SQLITE_OK);
    EXPECT_EQ(mode, "wal");
    EXPECT_TRUE(problem.empty());
    ASSERT_EQ(connection.PrepareTransactions(), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(connection.Raw(), "CREATE TABLE t (v INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);

    sqlite3_stmt* first = nullptr;
    sqlite3_stmt* again = nullptr;
    ASSERT_EQ(connection.Prepare("INSERT INTO t VALUES (?1)", first), SQLITE_OK);
    ASSERT_EQ(connection.Prepare("INSERT INTO t VALUES (?1)", again), SQLITE_OK);
    // The same SQL gives the same statement back, so two users of one text share its bindings and
    // its position.
    EXPECT_EQ(first, again);

    // Begin and Commit return the result of a step, so success is SQLITE_DONE and not SQLITE_OK.
    ASSERT_EQ(connection.Transactions().Begin(TransactionStatements::Mode::Write), SQLITE_DONE);
    {
      // Scoped so that the run is over before the commit.
      engine::sqlite::StatementRun run(first);
      run.BindInt(1, 7);
      EXPECT_EQ(run.Step(), SQLITE_DONE);
    }
    ASSERT_EQ(connection.Transactions().Commit(), SQLITE_DONE);

    sqlite3_stmt* bad = nullptr;
    EXPECT_EQ(connection.Prepare("SELECT FROM nowhere", bad), SQLITE_ERROR);
    EXPECT_EQ(bad, nullptr);
    EXPECT_FALSE(connection.ErrorMessage(SQLITE_ERROR).empty());
  }
  Connection reopened;
  ASSERT_EQ(reopened.Open(file.c_str(), kFlags, kPatience), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  ASSERT_EQ(reopened.Prepare("SELECT v FROM t", select), SQLITE_OK);
  engine::sqlite::StatementRun run(select);
  ASSERT_EQ(run.Step(), SQLITE_ROW);
  EXPECT_EQ(run.ColumnInt(0), 7);
}

TEST(SqliteConnection, FailuresSayWhyAndLeaveTheFileAsItWas) {
  mvtest::TempDir dir("sqlite");
  {
    Connection connection;
    const auto missing = dir.Path() / "no-such-folder" / "store.db";
    // The low byte of an extended SQLite result code is its primary code.
    EXPECT_EQ(connection.Open(missing.c_str(), kFlags, kPatience) & 0xff, SQLITE_CANTOPEN);
    EXPECT_FALSE(connection.ErrorMessage(SQLITE_CANTOPEN).empty());
    connection.Close();
    EXPECT_FALSE(connection.IsOpen());
  }
  const auto file = dir.Path() / "damaged.db";
  const std::string bytes(4096, 'x');
  std::ofstream(file, std::ios::binary) << bytes;
  Connection connection;
  // SQLite does not read the header on opening, so the damage shows first in Ready.
  ASSERT_EQ(connection.Open(file.c_str(), kFlags, kPatience), SQLITE_OK);
  std::string problem;
  std::string mode;
  EXPECT_EQ(connection.Ready(true, problem, mode), SQLITE_NOTADB);
  connection.Close();
  // Ready was asked to set up the file, but must not have changed one it could not read.
  EXPECT_EQ(ReadAll(file), bytes);
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

}  // namespace

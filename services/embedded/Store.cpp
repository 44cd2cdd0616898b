#include "services/embedded/Store.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/sqlite/Integrity.h"
#include "engine/sqlite/StoreFiles.h"

namespace services::embedded {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + engine::LogSafe(path.string()) + "\""; }

void MakePrivate(const std::filesystem::path& file) {
  // Said as what failed: a file of another user that cannot even be opened is not one that
  // others may read, and the open that follows says whether the store is usable at all.
  if (auto error = engine::sqlite::MakeStoreFilesPrivate(file); !error.empty())
    engine::Console::Warning("The embedded backend's store could not be made private to this user: " + error);
}

}  // namespace

Store::Store(const std::filesystem::path& dataDir, int busyTimeoutMs)
    : file_(dataDir / kFileName), busyTimeoutMs_(busyTimeoutMs) {
  if (auto error = engine::sqlite::MakePrivateFolder(dataDir); !error.empty())
    throw std::runtime_error("cannot create the data folder " + Quoted(dataDir) + ": " + error);
  MakePrivate(file_);
  auto connection = OpenChecked();
  CreateSchema(*connection);
  std::string error;
  flusher_ = engine::sqlite::WalFlusher::Start(file_, "The embedded backend", error);
  if (!flusher_)
    engine::Console::Warning("The embedded backend cannot sync " + Quoted(file_) + " in the background (" +
                             engine::LogSafe(error) + "); every write waits for the disk");
  Return(Ready(std::move(connection)));
}

Store::~Store() {
  std::lock_guard lock(mutex_);
  for (auto& connection : idle_) engine::sqlite::WalFlusher::Detach(connection->Raw());
  // Its last sync, before the connections' close moves the log into the file.
  flusher_.reset();
}

std::unique_ptr<Connection> Store::Ready(std::unique_ptr<Connection> connection) {
  if (flusher_)
    flusher_->Attach(connection->Raw());
  else
    connection->Exec("PRAGMA synchronous=FULL");
  return connection;
}

std::unique_ptr<Connection> Store::OpenChecked() {
  try {
    return std::make_unique<Connection>(file_, busyTimeoutMs_, true, &gate_);
  } catch (const SqliteError& e) {
    if (!engine::sqlite::IsCorruption(e.Code())) throw;
    const std::string problem = Quoted(file_) + " is damaged (" + e.what() + ")";
    auto aside = engine::sqlite::MoveStoreAside(file_);
    if (!aside.moved) throw std::runtime_error(problem + " and could not be moved aside: " + aside.error);
    MakePrivate(file_);
    auto fresh = std::make_unique<Connection>(file_, busyTimeoutMs_, true, &gate_);
    engine::Console::Error("The embedded backend's store " + problem + "; moved it aside to " + Quoted(aside.aside) +
                           " and started an empty store");
    return fresh;
  }
}

void Store::CreateSchema(Connection& c) {
  // Tree nodes by full path: a read of one node loads only the rows of its subtree. Only leaves
  // are stored (text or integer); objects exist through their descendants.
  Transaction t(c, Transaction::Mode::Write);
  c.Exec(
      "CREATE TABLE IF NOT EXISTS nodes ("
      "  path TEXT PRIMARY KEY,"
      "  value ANY NOT NULL"
      ") STRICT, WITHOUT ROWID");
  // email_key is the address folded to lower case: addresses compare without regard to case.
  c.Exec(
      "CREATE TABLE IF NOT EXISTS accounts ("
      "  id TEXT PRIMARY KEY,"
      "  email TEXT NOT NULL DEFAULT '',"
      "  email_key TEXT UNIQUE,"
      "  password_hash TEXT,"
      "  display_name TEXT NOT NULL DEFAULT '',"
      "  device_subject TEXT UNIQUE,"
      "  created_at INTEGER NOT NULL"
      ") STRICT");
  // Sessions are kept by the hash of their token; the token itself lives only on the client.
  c.Exec(
      "CREATE TABLE IF NOT EXISTS sessions ("
      "  token_hash BLOB PRIMARY KEY,"
      "  account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
      "  created_at INTEGER NOT NULL"
      ") STRICT");
  t.Commit();
}

Store::Lease Store::Acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(c));
    }
  }
  return Lease(*this, Ready(std::make_unique<Connection>(file_, busyTimeoutMs_, false, &gate_)));
}

void Store::Return(std::unique_ptr<Connection> connection) {
  if (!connection) return;
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

}  // namespace services::embedded

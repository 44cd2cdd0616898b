/*
 * Turns reads and writes of the JSON tree into requests that EmbeddedBackend::Run carries out on a
 * worker. Both public writes go through Write and differ only in onlyIfAbsent. Keys are checked
 * and a connection is acquired inside the work, so a bad path or a failing store ends up in the
 * returned task.
 */
#include "services/embedded/EmbeddedDatabase.h"

#include "engine/core/LogText.h"
#include "services/client/DatabaseKeys.h"
#include "services/embedded/TreeStore.h"

namespace services::embedded {
namespace {

// An empty text from PathProblem means the path is fine. Call it within Run's work, where a
// RequestError is caught and keeps its InvalidKey code.
void CheckKeys(const std::vector<std::string>& path) {
  if (auto problem = PathProblem(path); !problem.empty())
    throw RequestError(ErrorSource::Database, static_cast<int>(DatabaseError::InvalidKey), problem);
}

}  // namespace

Task<DataSnapshot> EmbeddedDatabase::ReadAsync(std::vector<std::string> path) {
  // Built before the path is moved into the lambda below; afterwards the vector's content can no
  // longer be relied on.
  std::string what = "Read of \"" + engine::LogSafe(JoinPath(path)) + "\"";
  auto backend = backend_;
  return backend_->Run<DataSnapshot>(RequestKind::DatabaseRead, std::move(what), ErrorSource::Database,
                                     [backend, path = std::move(path)] {
                                       CheckKeys(path);
                                       Store& store = backend->GetStore();
                                       auto connection = store.Acquire();
                                       // The root has an empty path, on which back() would be
                                       // undefined, so it passes an empty string; {"scores",
                                       // "ann"} passes "ann".
                                       return DataSnapshot(TreeStore::Read(*connection, path, store.ReadHints()), 0,
                                                           path.empty() ? std::string() : path.back());
                                     });
}

Task<void> EmbeddedDatabase::WriteAsync(std::vector<std::string> path, WriteValue value) {
  return Write(std::move(path), std::move(value), false);
}

Task<void> EmbeddedDatabase::WriteIfAbsentAsync(std::vector<std::string> path, WriteValue value) {
  return Write(std::move(path), std::move(value), true);
}

Task<void> EmbeddedDatabase::Write(std::vector<std::string> path, WriteValue value, bool onlyIfAbsent) {
  std::string what = "Write of \"" + engine::LogSafe(JoinPath(path)) + "\"";
  auto backend = backend_;
  return backend_->Run<void>(RequestKind::DatabaseWrite, std::move(what), ErrorSource::Database,
                             [backend, path = std::move(path), value = std::move(value), onlyIfAbsent] {
                               CheckKeys(path);
                               auto connection = backend->GetStore().Acquire();
                               // A false return is how TreeStore reports that nothing was stored
                               // because the node exists.
                               if (TreeStore::Write(*connection, path, value, onlyIfAbsent)) return;
                               throw RequestError(ErrorSource::Database, static_cast<int>(DatabaseError::AlreadyExists),
                                                  "\"" + engine::LogSafe(JoinPath(path)) + "\" already exists");
                             });
}

}  // namespace services::embedded

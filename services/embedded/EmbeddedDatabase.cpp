#include "services/embedded/EmbeddedDatabase.h"

#include "services/client/DatabaseKeys.h"
#include "services/embedded/TreeStore.h"

namespace services::embedded {
namespace {

void CheckKeys(const std::vector<std::string>& path) {
  if (auto problem = PathProblem(path); !problem.empty())
    throw RequestError(ErrorSource::Database, static_cast<int>(DatabaseError::InvalidKey), problem);
}

}  // namespace

Task<DataSnapshot> EmbeddedDatabase::ReadAsync(std::vector<std::string> path) {
  std::string what = "Read of \"" + JoinPath(path) + "\"";
  auto backend = backend_;
  return backend_->Run<DataSnapshot>(RequestKind::DatabaseRead, std::move(what), ErrorSource::Database,
                                     [backend, path = std::move(path)] {
                                       CheckKeys(path);
                                       auto connection = backend->GetStore().Acquire();
                                       return DataSnapshot(TreeStore::Read(*connection, path), 0,
                                                           path.empty() ? std::string() : path.back());
                                     });
}

Task<void> EmbeddedDatabase::WriteAsync(std::vector<std::string> path, WriteValue value) {
  std::string what = "Write of \"" + JoinPath(path) + "\"";
  auto backend = backend_;
  return backend_->Run<void>(RequestKind::DatabaseWrite, std::move(what), ErrorSource::Database,
                             [backend, path = std::move(path), value = std::move(value)] {
                               CheckKeys(path);
                               auto connection = backend->GetStore().Acquire();
                               TreeStore::Write(*connection, path, value);
                             });
}

}  // namespace services::embedded

#pragma once
// The JSON database of the embedded backend (see TreeStore for how nodes are kept).

#include <memory>

#include "services/client/Database.h"
#include "services/embedded/EmbeddedBackend.h"

namespace services::embedded {

class EmbeddedDatabase final : public DatabaseService {
 public:
  explicit EmbeddedDatabase(std::shared_ptr<EmbeddedBackend> backend) : backend_(std::move(backend)) {}

  Task<DataSnapshot> ReadAsync(std::vector<std::string> path) override;
  Task<void> WriteAsync(std::vector<std::string> path, WriteValue value) override;
  Task<void> WriteIfAbsentAsync(std::vector<std::string> path, WriteValue value) override;

 private:
  Task<void> Write(std::vector<std::string> path, WriteValue value, bool onlyIfAbsent);

  std::shared_ptr<EmbeddedBackend> backend_;
};

}  // namespace services::embedded

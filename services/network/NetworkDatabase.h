#pragma once
// The JSON database of the network backend. Keys are checked here with the embedded backend's
// rules before anything is sent, so a refused key fails the same way and never reaches the
// server; the server checks them again and applies its access rules.

#include <memory>

#include "services/client/Database.h"
#include "services/network/NetworkBackend.h"

namespace services::network {

class NetworkDatabase final : public DatabaseService {
 public:
  explicit NetworkDatabase(std::shared_ptr<NetworkBackend> backend) : backend_(std::move(backend)) {}

  Task<DataSnapshot> ReadAsync(std::vector<std::string> path) override;
  Task<void> WriteAsync(std::vector<std::string> path, WriteValue value) override;
  Task<void> WriteIfAbsentAsync(std::vector<std::string> path, WriteValue value) override;

 private:
  Task<void> Write(std::vector<std::string> path, WriteValue value, bool onlyIfAbsent);

  std::shared_ptr<NetworkBackend> backend_;
};

}  // namespace services::network

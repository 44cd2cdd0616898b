#pragma once
// The readiness check against the game server: Available when the server answers that its
// database does; Other when it is down, unreachable, or its database is not answering.

#include <memory>

#include "services/client/Readiness.h"
#include "services/network/NetworkBackend.h"

namespace services::network {

class NetworkReadiness final : public ReadinessCheck {
 public:
  explicit NetworkReadiness(std::shared_ptr<NetworkBackend> backend) : backend_(std::move(backend)) {}
  Task<ReadinessStatus> CheckAndFixAsync() override;

 private:
  std::shared_ptr<NetworkBackend> backend_;
};

}  // namespace services::network

#pragma once
// The device-account sign-in against the game server: the server vouches for this install (by
// its install key) with a short-lived identity token that its credential sign-in accepts.

#include <memory>

#include "services/client/DeviceSignInClient.h"
#include "services/network/NetworkBackend.h"

namespace services::network {

class NetworkDeviceSignIn final : public DeviceSignInClient {
 public:
  explicit NetworkDeviceSignIn(std::shared_ptr<NetworkBackend> backend) : backend_(std::move(backend)) {}
  Task<DeviceAccount> SignInAsync() override;

 private:
  std::shared_ptr<NetworkBackend> backend_;
};

}  // namespace services::network

#pragma once
// The device-account sign-in of this computer: the person logged in to the operating system,
// vouched for by a token signed with the install's secret (see DeviceTokens).

#include <memory>

#include "services/client/DeviceSignInClient.h"
#include "services/embedded/EmbeddedBackend.h"

namespace services::embedded {

class EmbeddedDeviceSignIn final : public DeviceSignInClient {
 public:
  explicit EmbeddedDeviceSignIn(std::shared_ptr<EmbeddedBackend> backend) : backend_(std::move(backend)) {}
  Task<DeviceAccount> SignInAsync() override;

 private:
  std::shared_ptr<EmbeddedBackend> backend_;
};

}  // namespace services::embedded

#pragma once
// Sign-in with the person's account on this device: yields an identity token that the
// authentication service accepts through Credential::FromIdentityToken.

#include <string>

#include "services/task/Task.h"

namespace services {

struct DeviceAccount {
  std::string identityToken;
  std::string displayName;
};

class DeviceSignInClient {
 public:
  virtual ~DeviceSignInClient() = default;
  virtual Task<DeviceAccount> SignInAsync() = 0;
};

}  // namespace services

/*
 * Issues a token for the current device user on a worker; when the key is unusable, Tokens()
 * throws and the task fails.
 */
#include "services/embedded/EmbeddedDeviceSignIn.h"

#include <chrono>

namespace services::embedded {

Task<DeviceAccount> EmbeddedDeviceSignIn::SignInAsync() {
  auto backend = backend_;
  return backend_->Run<DeviceAccount>(RequestKind::DeviceSignIn, "Device sign-in", ErrorSource::DeviceSignIn, [backend] {
    auto expires = std::chrono::system_clock::now() + backend->Options().deviceTokenLifetime;
    // Whole seconds since the epoch, rounded down: 1000.7 plus a 600-second lifetime gives 1600.
    DeviceClaims claims =
        CurrentDeviceUser(std::chrono::duration_cast<std::chrono::seconds>(expires.time_since_epoch()).count());
    return DeviceAccount{backend->Tokens().Issue(claims), claims.displayName};
  });
}

}  // namespace services::embedded

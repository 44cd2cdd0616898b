/*
 * Asks the server for an identity token for this install; an answer without identityToken fails
 * the task, while a missing displayName becomes empty.
 */
#include "services/network/NetworkDeviceSignIn.h"

namespace services::network {

Task<DeviceAccount> NetworkDeviceSignIn::SignInAsync() {
  return backend_->Run<DeviceAccount>(
      "Device sign-in", ErrorSource::DeviceSignIn,
      ApiCall{"POST", "/v1/device/token", nlohmann::json::object(), std::nullopt}, [](const nlohmann::json& answer) {
        return DeviceAccount{answer.at("identityToken").get<std::string>(), answer.value("displayName", "")};
      });
}

}  // namespace services::network

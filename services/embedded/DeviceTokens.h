#pragma once
// Identity tokens of the device account: who the person on this computer is, until when,
// signed with a secret of this install (key in "<dataDir>/device.key", 0600). The token form is
// IdentityTokens'.

#include <cstdint>
#include <filesystem>

#include "services/client/IdentityTokens.h"

namespace services::embedded {

using DeviceClaims = IdentityClaims;

class DeviceTokens : public IdentityTokens {
 public:
  static constexpr const char* kKeyFileName = "device.key";

  // Reads the install's key from the data folder, making it on first use; a damaged key is
  // replaced by a new one (*replaced says so), so tokens issued under it no longer verify.
  // Throws std::runtime_error when the key can be neither read nor made.
  static DeviceTokens ForDataDir(const std::filesystem::path& dataDir, bool* replaced = nullptr);
  using IdentityTokens::IdentityTokens;
};

// The person signed in to this computer: subject "local:<uid>@<host>", name their login name.
DeviceClaims CurrentDeviceUser(int64_t expiresAt);

}  // namespace services::embedded

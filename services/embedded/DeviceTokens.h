#pragma once
// Identity tokens of the device account: who the person on this computer is, until when,
// signed with a secret of this install (HMAC-SHA-256, key in "<dataDir>/device.key", 0600).
// Form: "v1.<payload>.<mac>", both parts base64url; the payload is JSON
// {"sub": subject, "name": display name, "exp": expiry in Unix seconds}.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace services::embedded {

struct DeviceClaims {
  std::string subject;
  std::string displayName;
  int64_t expiresAt = 0;
};

class DeviceTokens {
 public:
  static constexpr const char* kKeyFileName = "device.key";

  // Reads the install's key from the data folder, making it on first use; a damaged key is
  // replaced by a new one (*replaced says so), so tokens issued under it no longer verify.
  // Throws std::runtime_error when the key can be neither read nor made.
  static DeviceTokens ForDataDir(const std::filesystem::path& dataDir, bool* replaced = nullptr);
  explicit DeviceTokens(std::string key);

  std::string Issue(const DeviceClaims& claims) const;
  // The claims of a token made with this key and not expired at `now`; otherwise nothing, with
  // the reason in *why.
  std::optional<DeviceClaims> Verify(std::string_view token, int64_t now, std::string* why = nullptr) const;

 private:
  std::string key_;
};

// The person signed in to this computer: subject "local:<uid>@<host>", name their login name.
DeviceClaims CurrentDeviceUser(int64_t expiresAt);

}  // namespace services::embedded

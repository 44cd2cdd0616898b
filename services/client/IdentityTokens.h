#pragma once
// Signed identity tokens: who a person is, until when, signed with a secret of the issuer
// (HMAC-SHA-256 over a 32-byte key). Form: "v1.<payload>.<mac>", both parts base64url; the
// payload is JSON {"sub": subject, "name": display name, "exp": expiry in Unix seconds}.
// Shared by the embedded backend (its device account) and the server.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct IdentityClaims {
  std::string subject;
  std::string displayName;
  int64_t expiresAt = 0;
};

class IdentityTokens {
 public:
  static constexpr size_t kKeyBytes = 32;

  // Throws std::invalid_argument when the key is not kKeyBytes long.
  explicit IdentityTokens(std::string key);

  std::string Issue(const IdentityClaims& claims) const;
  // The claims of a token made with this key and not expired at `now`; otherwise nothing, with
  // the reason in *why.
  std::optional<IdentityClaims> Verify(std::string_view token, int64_t now, std::string* why = nullptr) const;

 private:
  std::string key_;
};

}  // namespace services

#pragma once
// The authentication client of the network backend. The signed-in account and its token live
// in the backend's NetworkSession, so a sign-in lasts across restarts as the embedded one does;
// at start-up a resumed sign-in is checked with the server in the background, and dropped when
// the server no longer knows it.

#include <memory>

#include "services/client/AuthClient.h"
#include "services/network/NetworkBackend.h"

namespace services::network {

class NetworkAuthClient final : public AuthClient {
 public:
  explicit NetworkAuthClient(std::shared_ptr<NetworkBackend> backend);

  Task<AuthResult> SignInWithEmailAsync(std::string email, std::string password) override;
  Task<AuthResult> CreateAccountAsync(std::string email, std::string password) override;
  Task<AuthResult> SignInWithCredentialAsync(Credential credential) override;
  std::optional<Account> CurrentUser() const override;
  // Only the signed-in account's name can be changed: the server knows the caller by its token.
  Task<void> UpdateDisplayNameAsync(const Account& user, std::string displayName) override;
  void SignOut() override;

 private:
  Task<AuthResult> SignIn(std::string what, std::string path, nlohmann::json body);

  std::shared_ptr<NetworkBackend> backend_;
};

}  // namespace services::network

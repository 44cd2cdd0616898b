#pragma once
// The authentication client of the embedded backend. The signed-in account survives a restart
// for the session's lifetime (EmbeddedOptions::sessionLifetime): its session token is kept in
// "<dataDir>/session" (mode 0600) and only the token's hash is stored by the backend. Game
// processes sharing a data folder share that file, so the last sign-in on the machine is the
// one a restart resumes, and signing out removes the file only while it holds this process's
// sign-in.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/client/AuthClient.h"
#include "services/embedded/EmbeddedBackend.h"

namespace services::embedded {

class EmbeddedAuthClient final : public AuthClient, public std::enable_shared_from_this<EmbeddedAuthClient> {
 public:
  static constexpr const char* kSessionFileName = "session";

  // Resumes the session kept in the data folder, if the backend still knows it. Make it with
  // std::make_shared: requests keep the client alive until they complete.
  explicit EmbeddedAuthClient(std::shared_ptr<EmbeddedBackend> backend);

  Task<AuthResult> SignInWithEmailAsync(std::string email, std::string password) override;
  Task<AuthResult> CreateAccountAsync(std::string email, std::string password) override;
  Task<AuthResult> SignInWithCredentialAsync(Credential credential) override;
  std::optional<Account> CurrentUser() const override;
  Task<void> UpdateDisplayNameAsync(const Account& user, std::string displayName) override;
  void SignOut() override;

 private:
  // Makes the account the current user with a new session; runs on a worker.
  AuthResult BeginSession(const Account& account);
  std::filesystem::path SessionFile() const;

  std::shared_ptr<EmbeddedBackend> backend_;
  mutable std::mutex mutex_;
  std::optional<Account> current_;
  std::string sessionToken_;
};

}  // namespace services::embedded

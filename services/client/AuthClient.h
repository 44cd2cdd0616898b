#pragma once
// The authentication client: e-mail accounts, sign-in with an identity token, the signed-in
// account and its display name. Every member is safe to call from any thread.

#include <optional>
#include <string>

#include "services/task/Task.h"

namespace services {

// A snapshot of an account as the service knows it.
struct Account {
  std::string userId;
  std::string email;        // empty for an account made from a device identity
  std::string displayName;  // empty until set
};

struct AuthResult {
  std::optional<Account> user;
};

// Made from an identity provider's token; no access token is involved.
struct Credential {
  std::string identityToken;
  static Credential FromIdentityToken(std::string token) { return Credential{std::move(token)}; }
};

class AuthClient {
 public:
  virtual ~AuthClient() = default;

  // Texts are taken exactly as given. A success makes the account the current user.
  virtual Task<AuthResult> SignInWithEmailAsync(std::string email, std::string password) = 0;
  virtual Task<AuthResult> CreateAccountAsync(std::string email, std::string password) = 0;
  virtual Task<AuthResult> SignInWithCredentialAsync(Credential credential) = 0;

  // The signed-in account with its current display name, if any.
  virtual std::optional<Account> CurrentUser() const = 0;
  virtual Task<void> UpdateDisplayNameAsync(const Account& user, std::string displayName) = 0;
  // Signs the current account out at once; nothing happens when none is signed in.
  virtual void SignOut() = 0;
};

}  // namespace services

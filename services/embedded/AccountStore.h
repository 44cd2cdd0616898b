#pragma once
// Accounts of the embedded authentication service and their sessions. Failures that the
// service reports to the player throw RequestError with an AuthError code.

#include <chrono>
#include <optional>
#include <string>

#include "services/client/AuthClient.h"
#include "services/embedded/Passwords.h"
#include "services/embedded/Store.h"

namespace services::embedded {

class AccountStore {
 public:
  AccountStore(Store& store, PasswordLimits limits, std::chrono::seconds sessionLifetime)
      : store_(store), limits_(limits), sessionLifetime_(sessionLifetime) {}

  Account CreateEmailAccount(std::string_view email, std::string_view password);
  Account SignInWithEmail(std::string_view email, std::string_view password);
  // The account linked to this device identity, made on its first sign-in.
  Account SignInDevice(std::string_view subject, std::string_view displayName);
  std::optional<Account> Find(std::string_view accountId);
  void SetDisplayName(std::string_view accountId, std::string_view displayName);

  // A new random session token for the account; only its hash is stored. Sessions past their
  // lifetime are dropped on the way.
  std::string StartSession(std::string_view accountId);
  // The account of a session that is known and within its lifetime.
  std::optional<Account> ResumeSession(std::string_view token);
  void EndSession(std::string_view token);

  // The stored hash of an e-mail account (tests check it never holds the password).
  std::optional<std::string> PasswordHashOf(std::string_view email);

 private:
  Store& store_;
  PasswordLimits limits_;
  std::chrono::seconds sessionLifetime_;
};

}  // namespace services::embedded

#pragma once
// Accounts and sessions in PostgreSQL. Only hashes of session tokens are stored; password hashes
// never leave this class except to be verified.

#include <chrono>
#include <optional>
#include <string>

#include "server/db/PgConnection.h"
#include "services/client/AuthClient.h"

namespace server {

struct PasswordAccount {
  services::Account account;
  std::string passwordHash;  // empty for an account with no password (a device account)
};

class Accounts {
 public:
  Accounts(PgConnection& conn, std::chrono::seconds sessionLifetime) : conn_(conn), sessionLifetime_(sessionLifetime) {}

  // Nothing when an account has the address already (compared by `emailKey`).
  std::optional<services::Account> CreateEmailAccount(const std::string& email, const std::string& emailKey,
                                                      const std::string& passwordHash);
  std::optional<PasswordAccount> FindByEmail(const std::string& emailKey);
  // The account linked to the device identity, made on its first sign-in.
  services::Account SignInDevice(const std::string& subject, const std::string& displayName);
  // False when there is no such account.
  bool SetDisplayName(const std::string& accountId, const std::string& displayName);

  // A new session token for the account; sessions past their lifetime go on the way.
  std::string StartSession(const std::string& accountId);
  // The account of a known session within its lifetime.
  std::optional<services::Account> SessionAccount(const std::string& token);
  void EndSession(const std::string& token);

 private:
  PgConnection& conn_;
  std::chrono::seconds sessionLifetime_;
};

}  // namespace server

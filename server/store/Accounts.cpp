/*
 * Keeps accounts and their login sessions through single SQL statements on the connection given.
 * Whether an insert, update or lookup succeeded is read from the number of rows that come back.
 * StartSession hands out a random token and stores its SHA-256 hash; SessionAccount and EndSession
 * hash the token they are given to find that row. Times are whole seconds since the epoch, taken
 * from this server's clock.
 */
#include "server/store/Accounts.h"

#include "server/Secrets.h"

namespace server {
namespace {

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Expects the id, e-mail and display name as the first three columns, in that order; each SELECT
// that feeds it must keep to this.
services::Account AccountAt(const PgResult& rows, int row) {
  return services::Account{std::string(rows.Text(row, 0)), std::string(rows.Text(row, 1)), std::string(rows.Text(row, 2))};
}

}  // namespace

std::optional<services::Account> Accounts::CreateEmailAccount(const std::string& email, const std::string& emailKey,
                                                              const std::string& passwordHash) {
  services::Account account{RandomHex(16), email, ""};
  // The database settles two sign-ups racing for one address: the loser's insert does nothing,
  // returns no row, and so yields nullopt.
  PgResult r = conn_.Exec(
      "INSERT INTO accounts(id, email, email_key, password_hash, created_at) VALUES ($1, $2, $3, $4, $5) "
      "ON CONFLICT (email_key) DO NOTHING RETURNING 1",
      {account.userId, email, emailKey, passwordHash, std::to_string(Now())});
  if (r.Rows() == 0) return std::nullopt;
  return account;
}

std::optional<PasswordAccount> Accounts::FindByEmail(const std::string& emailKey) {
  PgResult r = conn_.Exec(
      "SELECT id, coalesce(email, ''), display_name, coalesce(password_hash, '') FROM accounts WHERE email_key = $1",
      {emailKey});
  if (r.Rows() == 0) return std::nullopt;
  return PasswordAccount{AccountAt(r, 0), std::string(r.Text(0, 3))};
}

// Inserts first and reads afterwards, so first and later sign-ins take the same path. For a known
// device the insert does nothing: the stored id and display name stay, and `displayName` goes
// unused.
services::Account Accounts::SignInDevice(const std::string& subject, const std::string& displayName) {
  conn_.Exec("INSERT INTO accounts(id, display_name, device_subject, created_at) VALUES ($1, $2, $3, $4) "
             "ON CONFLICT (device_subject) DO NOTHING",
             {RandomHex(16), displayName, subject, std::to_string(Now())});
  PgResult r = conn_.Exec("SELECT id, coalesce(email, ''), display_name FROM accounts WHERE device_subject = $1", {subject});
  // Reached only if the row is gone again between the two statements.
  if (r.Rows() == 0) throw DatabaseUnavailable("the device account vanished while it was made");
  return AccountAt(r, 0);
}

bool Accounts::SetDisplayName(const std::string& accountId, const std::string& displayName) {
  return conn_.Exec("UPDATE accounts SET display_name = $2 WHERE id = $1 RETURNING 1", {accountId, displayName}).Rows() == 1;
}

std::string Accounts::StartSession(const std::string& accountId) {
  std::string token = RandomHex(32);
  int64_t now = Now();
  // With a lifetime of 3600 and now at 10000 the cutoff is 6400: a session made at 6400 is
  // deleted, one made at 6401 stays. SessionAccount draws the same line, so an expired row not yet
  // deleted is refused as well.
  conn_.Exec("DELETE FROM sessions WHERE created_at <= $1", {std::to_string(now - sessionLifetime_.count())});
  conn_.Exec("INSERT INTO sessions(token_hash, account_id, created_at) VALUES ($1, $2, $3)",
             {Sha256Hex(token), accountId, std::to_string(now)});
  // The caller gets the sole plain copy; the token cannot be read back from the table.
  return token;
}

std::optional<services::Account> Accounts::SessionAccount(const std::string& token) {
  PgResult r = conn_.Exec(
      "SELECT a.id, coalesce(a.email, ''), a.display_name FROM sessions s JOIN accounts a ON a.id = s.account_id "
      "WHERE s.token_hash = $1 AND s.created_at > $2",
      {Sha256Hex(token), std::to_string(Now() - sessionLifetime_.count())});
  if (r.Rows() == 0) return std::nullopt;
  return AccountAt(r, 0);
}

void Accounts::EndSession(const std::string& token) {
  conn_.Exec("DELETE FROM sessions WHERE token_hash = $1", {Sha256Hex(token)});
}

}  // namespace server

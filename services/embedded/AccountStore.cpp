/*
 * Keeps accounts and login sessions in SQL tables. Each public method acquires its own connection
 * from the store, and those that change data do so in a write transaction that reaches Commit only
 * on success. E-mail accounts are found by a key derived from the address, device accounts by
 * their subject. Sessions are found by the hash of a random token, so the caller's token is hashed
 * before every lookup. Slow password work is done while no connection is held.
 */
#include "services/embedded/AccountStore.h"

#include <sodium.h>

#include <chrono>

#include "services/embedded/AccountRules.h"
#include "services/embedded/RequestError.h"

namespace services::embedded {
namespace {

[[noreturn]] void Fail(AuthError code) {
  throw RequestError(ErrorSource::Authentication, static_cast<int>(code), std::string(AuthErrorText(code)));
}

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Returns two characters per byte, so 16 bytes give a 32-character account id and 32 bytes a
// 64-character session token. The extra byte is for the NUL that sodium_bin2hex writes.
std::string RandomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
  hex.pop_back();
  return hex;
}

// Hashes without key or salt, so the same token gives the same hash and a session row can be found
// by equality.
std::string TokenHash(std::string_view token) {
  std::string hash(crypto_generichash_BYTES, '\0');
  crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(),
                     reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  return hash;
}

constexpr const char* kSelectAccount = "SELECT id, email, display_name FROM accounts ";

// Reads by position: the query must select id, e-mail and display name as its first three columns,
// in that order. The queries written out in the sign-in and resume methods follow this too.
Account ReadAccount(const Statement& s) { return Account{s.Text(0), s.Text(1), s.Text(2)}; }

}  // namespace

Account AccountStore::CreateEmailAccount(std::string_view email, std::string_view password) {
  if (auto code = CheckCredentials(email, password, true); code != AuthError::None) Fail(code);
  // Hash before taking the write lock: the hash is slow on purpose.
  std::string hash = HashPassword(password, limits_);
  auto c = store_.Acquire();
  // The search for the e-mail key and the insert share one write transaction, so no other writer
  // can take the same key between them.
  Transaction t(*c, Transaction::Mode::Write);
  auto exists = c->Prepare("SELECT 1 FROM accounts WHERE email_key = ?1");
  // Fail throws, so a taken address leaves the method before the insert and the commit.
  if (exists.Bind(1, EmailKey(email)).Step()) Fail(AuthError::EmailAlreadyInUse);
  Account account{RandomHex(16), std::string(email), ""};
  c->Prepare("INSERT INTO accounts(id, email, email_key, password_hash, created_at) VALUES(?1, ?2, ?3, ?4, ?5)")
      .Bind(1, account.userId)
      .Bind(2, account.email)
      .Bind(3, EmailKey(email))
      .Bind(4, hash)
      .Bind(5, Now())
      .Run();
  t.Commit();
  return account;
}

// Looks the account up by its e-mail key, copies what it needs out of the row, and checks the
// password last. The copies are needed because the statement and the connection end with the inner
// block.
Account AccountStore::SignInWithEmail(std::string_view email, std::string_view password) {
  if (auto code = CheckCredentials(email, password, false); code != AuthError::None) Fail(code);
  Account account;
  std::string hash;
  {
    auto c = store_.Acquire();
    auto s = c->Prepare("SELECT id, email, display_name, password_hash FROM accounts WHERE email_key = ?1");
    // A device account has no password: it cannot be signed in to by e-mail.
    if (!s.Bind(1, EmailKey(email)).Step() || s.IsNull(3)) Fail(AuthError::UserNotFound);
    account = ReadAccount(s);
    hash = s.Text(3);
  }
  // Verified with no connection held: the check is slow on purpose.
  if (!VerifyPassword(password, hash)) Fail(AuthError::WrongPassword);
  return account;
}

// Finds or makes the account in one write transaction, so two first sign-ins with the same subject
// cannot both insert. For a known subject the given display name is ignored, which preserves a
// name set later through SetDisplayName.
Account AccountStore::SignInDevice(std::string_view subject, std::string_view displayName) {
  auto c = store_.Acquire();
  Transaction t(*c, Transaction::Mode::Write);
  {
    auto s = c->Prepare(std::string(kSelectAccount) + "WHERE device_subject = ?1");
    // Leaving without a commit loses nothing, since only a read has happened.
    if (s.Bind(1, subject).Step()) return ReadAccount(s);
  }
  Account account{RandomHex(16), "", std::string(displayName)};
  c->Prepare("INSERT INTO accounts(id, display_name, device_subject, created_at) VALUES(?1, ?2, ?3, ?4)")
      .Bind(1, account.userId)
      .Bind(2, account.displayName)
      .Bind(3, subject)
      .Bind(4, Now())
      .Run();
  t.Commit();
  return account;
}

std::optional<Account> AccountStore::Find(std::string_view accountId) {
  auto c = store_.Acquire();
  auto s = c->Prepare(std::string(kSelectAccount) + "WHERE id = ?1");
  if (!s.Bind(1, accountId).Step()) return std::nullopt;
  return ReadAccount(s);
}

void AccountStore::SetDisplayName(std::string_view accountId, std::string_view displayName) {
  auto c = store_.Acquire();
  Transaction t(*c, Transaction::Mode::Write);
  c->Prepare("UPDATE accounts SET display_name = ?2 WHERE id = ?1").Bind(1, accountId).Bind(2, displayName).Run();
  // No changed row means that no account has this id.
  if (c->Changes() == 0) Fail(AuthError::UserNotFound);
  t.Commit();
}

// The returned text is the caller's one chance to keep the token, since it cannot be recovered
// from the stored hash.
std::string AccountStore::StartSession(std::string_view accountId) {
  std::string token = RandomHex(32);
  std::string hash = TokenHash(token);
  auto c = store_.Acquire();
  Transaction t(*c, Transaction::Mode::Write);
  // With a lifetime of 100 seconds at time 1000, a session made at 900 is deleted and one made at
  // 901 stays. ResumeSession draws the line at the same second.
  c->Prepare("DELETE FROM sessions WHERE created_at <= ?1").Bind(1, Now() - sessionLifetime_.count()).Run();
  c->Prepare("INSERT INTO sessions(token_hash, account_id, created_at) VALUES(?1, ?2, ?3)")
      .BindBlob(1, hash.data(), hash.size())
      .Bind(2, accountId)
      .Bind(3, Now())
      .Run();
  t.Commit();
  return token;
}

// Checks the age itself, because expired rows stay in the table until the next StartSession.
// Resuming does not renew the creation time, so the lifetime counts from the sign-in.
std::optional<Account> AccountStore::ResumeSession(std::string_view token) {
  std::string hash = TokenHash(token);
  auto c = store_.Acquire();
  auto s = c->Prepare(
      "SELECT a.id, a.email, a.display_name FROM sessions s JOIN accounts a ON a.id = s.account_id "
      "WHERE s.token_hash = ?1 AND s.created_at > ?2");
  if (!s.BindBlob(1, hash.data(), hash.size()).Bind(2, Now() - sessionLifetime_.count()).Step()) return std::nullopt;
  return ReadAccount(s);
}

// An unknown or already ended token deletes no row and is not an error, so ending a session twice
// does no harm.
void AccountStore::EndSession(std::string_view token) {
  std::string hash = TokenHash(token);
  auto c = store_.Acquire();
  Transaction t(*c, Transaction::Mode::Write);
  c->Prepare("DELETE FROM sessions WHERE token_hash = ?1").BindBlob(1, hash.data(), hash.size()).Run();
  t.Commit();
}

// Gives nothing both for an unknown address and for an account without a password.
std::optional<std::string> AccountStore::PasswordHashOf(std::string_view email) {
  auto c = store_.Acquire();
  auto s = c->Prepare("SELECT password_hash FROM accounts WHERE email_key = ?1");
  if (!s.Bind(1, EmailKey(email)).Step() || s.IsNull(0)) return std::nullopt;
  return s.Text(0);
}

}  // namespace services::embedded

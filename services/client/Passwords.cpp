/*
 * Hashes and verifies passwords with argon2id. The limits matter only when a hash is made;
 * verification takes them, and the salt, from the hash text, so hashes made under other limits
 * still verify.
 */
#include "services/client/Passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace services {

PasswordLimits PasswordLimits::Interactive() {
  return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}

PasswordLimits PasswordLimits::Minimum() {
  return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

std::string HashPassword(std::string_view password, const PasswordLimits& limits) {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), limits.opsLimit, limits.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("the password could not be hashed (out of memory)");
  // The library ends the text with a NUL inside the fixed buffer, so the copy stops there.
  return std::string(out);
}

// A malformed hash also gives false, just as a wrong password does; no exception tells them apart.
bool VerifyPassword(std::string_view password, const std::string& hash) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace services

#pragma once
// Password hashes: argon2id through libsodium, in its self-describing text form (algorithm,
// limits and salt included). Passwords are never stored, logged or compared in the clear.

#include <cstddef>
#include <string>
#include <string_view>

namespace services {

struct PasswordLimits {
  unsigned long long opsLimit;
  size_t memLimit;
  // The library's interactive limits: the setting for players.
  static PasswordLimits Interactive();
  // The smallest limits the algorithm allows: fast, for tests only.
  static PasswordLimits Minimum();
};

// Throws std::runtime_error when the hash cannot be made (out of memory).
std::string HashPassword(std::string_view password, const PasswordLimits& limits);
bool VerifyPassword(std::string_view password, const std::string& hash);

}  // namespace services

#pragma once
// Random secrets and the hashes under which the server keeps them (session tokens,
// installation keys): the secret itself is never stored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// `bytes` random bytes as lowercase hex.
std::string RandomHex(size_t bytes);
// SHA-256 of the bytes, as lowercase hex.
std::string Sha256Hex(std::string_view bytes);
// The bytes of lowercase hex text of exactly `bytes` bytes; nothing for any other text.
std::optional<std::string> FromHex(std::string_view hex, size_t bytes);

}  // namespace server

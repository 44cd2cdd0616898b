/*
 * Wraps libsodium for random bytes, SHA-256 and hex text. Both producers write through ToHex, and
 * FromHex reads the same lowercase form back.
 */
#include "server/Secrets.h"

#include <sodium.h>

namespace server {
namespace {

std::string ToHex(const unsigned char* data, size_t size) {
  // sodium_bin2hex writes two digits per byte and a closing NUL, so 32 bytes need 65 characters;
  // the NUL is then dropped.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), data, size);
  hex.pop_back();
  return hex;
}

}  // namespace

std::string RandomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return ToHex(hash, sizeof hash);
}

std::optional<std::string> FromHex(std::string_view hex, size_t bytes) {
  if (hex.size() != bytes * 2) return std::nullopt;
  // sodium_hex2bin would also take uppercase digits; refusing them leaves one accepted spelling
  // per byte string.
  for (char c : hex)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  std::string raw(bytes, '\0');
  size_t length = 0;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), hex.data(), hex.size(), nullptr, &length,
                     nullptr) != 0 || length != bytes)
    return std::nullopt;
  return raw;
}

}  // namespace server

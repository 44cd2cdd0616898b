/*
 * Combines the folder's stored secret with a server URL into a stable hex key. The same folder and
 * the same URL bytes give the same key, and even a trailing slash changes it.
 */
#include "services/network/InstallKey.h"

#include <sodium.h>

#include <stdexcept>

#include "services/embedded/PrivateFile.h"

namespace services::network {

std::string InstallKeyFor(const std::filesystem::path& dataDir, std::string_view serverUrl) {
  if (sodium_init() < 0) throw std::runtime_error("the crypto library could not start");
  const std::filesystem::path file = dataDir / kInstallKeyFileName;
  const std::string secret = embedded::ReadOrCreateSecret(file, crypto_auth_hmacsha256_KEYBYTES);
  std::error_code ignored;  // a looser mode left by hand is tightened
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(serverUrl.data()), serverUrl.size(),
                         reinterpret_cast<const unsigned char*>(secret.data()));
  // The 32 MAC bytes make 64 digits plus a terminator, 65 chars; the returned string leaves the
  // terminator out.
  char hex[2 * sizeof mac + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return std::string(hex, 2 * sizeof mac);
}

}  // namespace services::network
